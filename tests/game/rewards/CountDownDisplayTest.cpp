/*
 * Drives the countdown display through a headless app, with fake clocks and a local time server in
 * place of real ones. The fixture registers one countdown, and Display() builds a component that
 * follows it and counts its start and end events. The tests cover what a new display shows, a
 * start that must first wait for the network clock, and a display destroyed during that wait. The
 * clock settings are static, so they are set before and put back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/rewards/CountDownComponent.h"
#include "game/rewards/WorldTimeAPI.h"
#include "tests/game/rewards/TimeServer.h"

using Kivra::WorldTimeAPI;
using Kivra::Countdown::CountDownComponent;
using Kivra::Countdown::CountDownManagerSO;
using Kivra::Countdown::CountDownSO;
using rewardstest::FakeClocks;
using rewardstest::TimeServer;

namespace {

class CountdownDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Install();
        auto c = std::make_unique<CountDownSO>("gift");
        c->id = 1;
        c->eklenecekSaniye = 3600;
        cd = &registry.Register(std::move(c));
    }
    void TearDown() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Uninstall();
    }
    CountDownComponent& Display() {
        // Each call makes another display and points panel at the new one. The counters are shared
        // by all displays of a test.
        engine::Node& n = scene.CreateNode("display");
        panel = &n.CreateChild("panel");
        auto& d = n.AddComponent<CountDownComponent>();
        d.countDownSOType = cd;
        d.registry = &registry;
        d.countdownSayacPanel = panel;
        d.Txt_countdownSayac = &panel->AddComponent<engine::Label>();
        d.countDownStartEvent.AddListener([this] { ++starts; });
        d.countDownCompletedEvent.AddListener([this] { ++ends; });
        // Listeners and fields are set before this frame because the component reports the
        // countdown's state during it; a listener added later would miss that event.
        app.RunFrame();
        return d;
    }
    void RunWhile(const std::function<bool()>& busy) {
        // Bounded at 3000 frames of at least 1 ms each, so a wait that never ends fails the checks
        // after it and doesn't hang the run.
        for (int i = 0; i < 3000 && busy(); ++i) {
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Outlives the app, whose scene holds the displays that follow its countdowns.
    CountDownManagerSO registry;
    engine::App app{engine::AppOptions{.headless = true}};
    engine::Scene& scene = app.scenes().CreateScene("s");
    CountDownSO* cd = nullptr;
    engine::Node* panel = nullptr;
    int starts = 0;
    int ends = 0;
};

TEST_F(CountdownDisplay, ShowsARunningCountdownAtOnceAndAnIdleOneAsFinished) {
    auto& idle = Display();
    // An idle countdown makes a new display raise the completed event at once, with no start
    // before it.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(idle.CountDownTiklanabilirMi());

    ASSERT_TRUE(registry.CreateCountDown(cd));
    FakeClocks::mono += 125.5;  // 3474.5 s left: the label shows the whole seconds
    // The result is dropped; the call brings the remaining time up to the moved clock before a
    // display reads it. 3474 whole seconds are 57 × 60 + 54, hence 00:57:54.
    cd->GETKalanZamanTimeSpan();
    starts = ends = 0;
    auto& running = Display();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(running.CountDownTiklanabilirMi());
    EXPECT_EQ(running.Txt_countdownSayac->text(), "00:57:54");
    // The tick alone takes the second off; the fake clock doesn't move here.
    registry.Tick(1.0f);
    EXPECT_EQ(running.Txt_countdownSayac->text(), "00:57:53") << "rewritten on every tick";
}

TEST_F(CountdownDisplay, ANetworkBoundCountdownNeverStartsOnTheDeviceClock) {
    struct Case {
        const char* what;
        bool network;
        bool started;
    };
    const Case cases[] = {
        {"needs network time, none comes", true, false},
        {"does not need it", false, true},
    };
    for (const Case& c : cases) {
        TimeServer server(TimeServer::Mode::Slow);
        WorldTimeAPI::Configure(
            {.host = server.host(), .connectTimeoutMs = 300, .totalTimeoutMs = 300});
        FakeClocks::Install();
        // Both cases share the registry, so the countdown started in one must not be running in
        // the next.
        registry.SO_ResetDefaultValues();
        cd->InternetZorunluMu = c.network;
        auto& d = Display();
        int actions = 0;
        d.CountDownTimeStart([&actions] { ++actions; });
        EXPECT_TRUE(d.routineCalisiyor) << c.what << ": waits for the network clock";
        EXPECT_FALSE(d.CountDownTiklanabilirMi()) << c.what;
        // The second tap adds 100, so the final count shows which callback ran: 1 means only the
        // first, 0 means neither.
        d.CountDownTimeStart([&actions] { actions += 100; });
        RunWhile([&d] { return d.routineCalisiyor; });
        EXPECT_FALSE(d.routineCalisiyor) << c.what;
        EXPECT_EQ(server.requests(), 1) << c.what << ": a tap while waiting asks nothing more";
        EXPECT_EQ(cd->isSureDevamEdiyor(), c.started) << c.what;
        EXPECT_EQ(actions, c.started ? 1 : 0) << c.what;
        EXPECT_EQ(panel->activeSelf(), c.started) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(CountdownDisplay, AnAnswerAfterTheDisplayWentAwayChangesOnlyTheClock) {
    TimeServer server(TimeServer::Mode::Good);
    WorldTimeAPI::Configure({.host = server.host()});
    FakeClocks::Install();
    cd->InternetZorunluMu = true;
    auto& d = Display();
    int actions = 0;
    d.CountDownTimeStart([&actions] { ++actions; });
    // Makes sure the request is still open; otherwise the test would destroy the display after the
    // answer and prove nothing.
    ASSERT_TRUE(WorldTimeAPI::ZamanYukleniyorBekle());
    d.node().Destroy();
    // Lets the destruction take effect before the answer is handled.
    app.RunFrame();
    RunWhile([] { return WorldTimeAPI::ZamanYukleniyorBekle(); });
    // The answer still sets the clock, but the start that was waiting on it is dropped: no
    // countdown, no callback.
    EXPECT_TRUE(WorldTimeAPI::IsTimeLoaded());
    EXPECT_FALSE(cd->isSureDevamEdiyor());
    EXPECT_EQ(registry.SoListLength(), 0);
    EXPECT_EQ(actions, 0);
}

}  // namespace
