/*
 * Tests the countdowns and their registry without a display: creating, ticking, completing, saving
 * and loading. The registry owns the countdowns and lists the running ones; Tick takes whole
 * seconds off them and tells the watchers. End times are kept as text and turned back into
 * remaining seconds on load, with the network clock or the device clock deciding what is over.
 * Fake clocks make time move only when a test moves it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/WorldTimeAPI.h"
#include "tests/game/rewards/TimeServer.h"

using Kivra::DateTime;
using Kivra::WorldTimeAPI;
using Kivra::Countdown::CountDownManagerSO;
using Kivra::Countdown::CountDownSO;
using Kivra::Countdown::ICountDownUpdate;
using rewardstest::FakeClocks;

namespace {

// Counts the calls it gets. It is registered by address, so it must stay alive while the registry
// ticks.
struct Watcher : ICountDownUpdate {
    int ticks = 0;
    int ends = 0;
    void CountDownUpdateKalanZaman(float) override { ++ticks; }
    void CountDownSureBitti() override { ++ends; }
};

class Countdowns : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Install();
        hour = &Add(1, 3600, false);
        held = &Add(2, 600, true);
    }
    void TearDown() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Uninstall();
    }
    // Register takes ownership, so the returned reference is the one to use; the local pointer is
    // empty after the move.
    CountDownSO& Add(int id, std::int64_t seconds, bool network) {
        auto cd = std::make_unique<CountDownSO>("cd" + std::to_string(id));
        cd->id = id;
        cd->eklenecekSaniye = seconds;
        cd->InternetZorunluMu = network;
        return registry.Register(std::move(cd));
    }
    // End time text relative to the fake device clock at the moment of the call; a negative value
    // gives an end already past.
    static std::string In(double seconds) {
        return Kivra::EndTimeText(FakeClocks::device.PlusSeconds(seconds));
    }
    bool Running(CountDownSO* cd) const {
        return std::find(registry.SoListRuntime.begin(), registry.SoListRuntime.end(), cd) !=
               registry.SoListRuntime.end();
    }

    CountDownManagerSO registry;
    CountDownSO* hour = nullptr;
    CountDownSO* held = nullptr;
};

TEST_F(Countdowns, AnHourCountsDownOnceASecondAndCompletesOnce) {
    Watcher w;
    ASSERT_TRUE(registry.CreateCountDown(hour));
    hour->CountDownMONOUpdates.Add(&w);
    EXPECT_FALSE(registry.CreateCountDown(hour)) << "running: nothing changes";
    EXPECT_EQ(registry.SoListLength(), 1);
    FakeClocks::mono += 0.25;
    registry.Tick(0.5f);
    EXPECT_EQ(w.ticks, 0) << "told once a second, not per frame";
    // 0.5 + 0.6 = 1.1 s passes the first whole second, so one is taken off: 3599 s, or 00:59:59.
    // The clock moved only 0.25 s, which shows that the count follows the ticks.
    registry.Tick(0.6f);
    EXPECT_EQ(w.ticks, 1);
    char text[12];
    Kivra::FormatDuration(hour->KalanZamanTotalSeconds(), hour->timerType, text, sizeof text);
    EXPECT_STREQ(text, "00:59:59");
    registry.Tick(2.7f);
    EXPECT_NEAR(hour->KalanZamanTotalSeconds(), 3600 - 1 - 2, 1e-6) << "2.7 s subtracts 2";
    // 3597 s are left here, so 3600 one-second ticks are enough, and the limit stops the loop if
    // the countdown never completes.
    for (int i = 0; i < 3600 && Running(hour); ++i) registry.Tick(1.0f);
    EXPECT_FALSE(Running(hour));
    EXPECT_EQ(w.ends, 1);
    EXPECT_TRUE(hour->endTimeString.empty()) << "an ordinary countdown forgets its end";
    // Completion also empties the watcher list, so a watcher has to be added again to follow
    // another period.
    EXPECT_EQ(hour->CountDownMONOUpdates.Count(), 0);
}

TEST_F(Countdowns, OfflineAnExpiredHeldCountdownResumesAndCompletesOnTheNextTick) {
    held->endTimeString = In(-30);
    // Setting the text alone isn't enough; this parses it into the end time the countdown works
    // with.
    held->EndTimeLoad_StringToDateTime();
    Watcher w;
    held->CountDownMONOUpdates.Add(&w);
    // False means only that no new period began; the countdown is running all the same, as the
    // next check shows.
    EXPECT_FALSE(registry.CreateCountDown(held)) << "resumed, not a new period";
    EXPECT_TRUE(Running(held));
    registry.Tick(1.0f);
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(held->endTimeString, In(-30)) << "a network-bound countdown keeps its end";
}

TEST_F(Countdowns, SavedAreTheRunningOnesAndOfflineTheHeldNetworkOnes) {
    ASSERT_TRUE(registry.CreateCountDown(hour));
    held->endTimeString = In(-30);
    held->EndTimeLoad_StringToDateTime();
    // Held was never started here, yet it is saved because it is network-bound and has an end
    // time. The running countdown comes first.
    auto saved = registry.SaveCountDownSOList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Id, 1);
    EXPECT_EQ(saved[0].endTimeString, In(3600));
    EXPECT_EQ(saved[1].Id, 2);

    CountDownManagerSO fresh;
    auto copy = std::make_unique<CountDownSO>("copy");
    copy->id = 1;
    copy->eklenecekSaniye = 3600;
    CountDownSO& restored = fresh.Register(std::move(copy));
    FakeClocks::mono += 100;
    // The saved end is 3600 s after the start and the clock has moved 100 s, which leaves 3500.
    // This registry has no countdown with id 2, so that entry is skipped and the length stays 1.
    fresh.LoadCountDownSOList(saved);
    EXPECT_NEAR(restored.KalanZamanTotalSeconds(), 3500, 1e-6);
    EXPECT_EQ(fresh.SoListLength(), 1);
}

TEST_F(Countdowns, LoadCompletesThePastSkipsTheUnknownAndNeverWaitsLongerThanAPeriod) {
    engine::LogCapture log;
    // One entry for each outcome: id 1 ended 5 s ago, id 99 belongs to no countdown, and id 2 lies
    // 259200 s ahead, far beyond its 600 s period.
    registry.LoadCountDownSOList({{1, In(-5)}, {99, In(50)}, {2, In(86400 * 3)}});
    EXPECT_FALSE(Running(hour)) << "completed during load";
    EXPECT_TRUE(hour->endTimeString.empty());
    EXPECT_TRUE(log.Contains("saved id 99"));
    ASSERT_TRUE(Running(held));
    EXPECT_NEAR(held->KalanZamanTotalSeconds(), 600, 1e-6) << "three days ahead: one period";
    EXPECT_EQ(held->endTimeString, In(600));
    EXPECT_TRUE(log.Contains("countdown 2: end time was"));

    // Text that can't be read as a date starts nothing and is cleared, so it won't be saved again.
    registry.LoadCountDownSOList({{1, "31/31/2026 99:99:99"}});
    EXPECT_FALSE(Running(hour));
    EXPECT_TRUE(hour->endTimeString.empty());
    EXPECT_TRUE(log.Contains("countdown 1: saved end time is not a date"));
}

TEST_F(Countdowns, MovingTheDeviceClockWhileRunningChangesNothing) {
    ASSERT_TRUE(registry.CreateCountDown(hour));
    FakeClocks::device = FakeClocks::device.PlusSeconds(5 * 86400);
    FakeClocks::mono += 10;
    // 3600 - 10 = 3590: only the monotonic clock counts. The device clock goes five days ahead,
    // then to five days behind its first value, and the result stays the same.
    EXPECT_NEAR(hour->GETKalanZamanTimeSpan(), 3590, 1e-6);
    FakeClocks::device = FakeClocks::device.PlusSeconds(-10 * 86400);
    EXPECT_NEAR(hour->GETKalanZamanTimeSpan(), 3590, 1e-6);
}

// A network-bound wait that the device clock calls over is not paid out while the network
// clock may still say otherwise; it ends on the network's word, or on the device clock when
// no answer comes.
TEST_F(Countdowns, ANetworkBoundWaitDueOnTheDeviceClockWaitsForTheNetworkAnswer) {
    struct Case {
        const char* what;
        rewardstest::TimeServer::Mode mode;
        bool stillRunning;
    };
    const Case cases[] = {
        {"the network says a day earlier", rewardstest::TimeServer::Mode::Good, true},
        {"no answer", rewardstest::TimeServer::Mode::Status500, false},
    };
    for (const Case& c : cases) {
        rewardstest::TimeServer server(c.mode, "2031-05-31T12:00:00.5+03:00");
        WorldTimeAPI::Configure({.host = server.host()});
        FakeClocks::Install();
        engine::App app(engine::AppOptions{.headless = true});
        // The request is under way before the list is loaded, which is why the overdue countdown
        // is held and not completed during the load.
        app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        CountDownManagerSO r;
        auto cd = std::make_unique<CountDownSO>("bound");
        cd->id = 5;
        cd->eklenecekSaniye = 600;
        cd->InternetZorunluMu = true;
        CountDownSO& bound = r.Register(std::move(cd));
        Watcher w;
        r.LoadCountDownSOList({{5, In(-60)}});
        EXPECT_TRUE(bound.isSureDevamEdiyor()) << c.what << ": held for the answer";
        bound.CountDownMONOUpdates.Add(&w);
        for (int i = 0; i < 2000 && WorldTimeAPI::ZamanYukleniyorBekle(); ++i) {
            // Five of these ticks make a whole second, so a countdown that wasn't held would be
            // paid out while the answer is still awaited.
            r.Tick(0.2f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A full second after the wait, so that a countdown now known to be over gets the tick
        // that completes it.
        r.Tick(1.0f);
        EXPECT_EQ(w.ends, c.stillRunning ? 0 : 1) << c.what;
        EXPECT_EQ(bound.isSureDevamEdiyor(), c.stillRunning) << c.what;
        if (c.stillRunning) {
            // The one second of tolerance covers a tick taken off after the wait was cut to the
            // 600 s period.
            EXPECT_NEAR(bound.KalanZamanTotalSeconds(), 600, 1.0)
                << c.what << ": a day left on the network clock, but never more than a period";
        }
    }
}

}  // namespace
