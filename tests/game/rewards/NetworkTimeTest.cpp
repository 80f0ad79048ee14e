/*
 * Tests how the game gets its time from a server and what it uses until then or instead. A routine
 * sends the request; a good answer becomes the reference, and the current time is that reference
 * plus the time run since it arrived. Without one, the device clock at the start takes that place.
 * The tests put a small local server behind the request and fake both the device clock and the
 * running clock, so expected times are exact. The last two tests cover the parts beneath: reading
 * the date text and refusing a host that is not plain.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/net/HttpGet.h"
#include "game/rewards/WorldTimeAPI.h"
#include "tests/game/rewards/TimeServer.h"

using Kivra::DateTime;
using Kivra::WorldTimeAPI;
using rewardstest::FakeClocks;
using rewardstest::TimeServer;

namespace {

// Has no behaviour of its own; it is there to own a routine.
struct Owner : engine::Component {};

class NetworkTime : public ::testing::Test {
  protected:
    void SetUp() override { FakeClocks::Install(); }
    void TearDown() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Uninstall();
    }
    // Sets up and starts a request afresh, so a test may call it in a loop. The routine has no
    // owner, and the short timeouts keep a silent server from holding up the tests.
    void Ask(const std::string& host) {
        WorldTimeAPI::Configure({.host = host, .connectTimeoutMs = 500, .totalTimeoutMs = 500});
        FakeClocks::Install();
        handle = app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
    }
    /// Runs frames until the request has ended (bounded: a hung request fails the test).
    bool RunUntilAnswered() {
        // At 2 ms a turn this allows at least ten seconds, far beyond the 500 ms timeout. The
        // sleep gives the request real time, which frames alone would not.
        for (int i = 0; i < 5000; ++i) {
            if (!app.routines().IsRunning(handle)) return true;
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static DateTime At(int y, int mo, int d, int h, int mi, int s) {
        return *DateTime::FromCivil(y, mo, d, h, mi, s);
    }

    engine::App app{engine::AppOptions{.headless = true}};
    engine::RoutineHandle handle;
};

TEST_F(NetworkTime, OnlyAGoodAnswerReplacesTheDeviceClock) {
    struct Case {
        const char* what;
        TimeServer::Mode mode;
        bool loaded;
    };
    const Case cases[] = {
        {"good JSON", TimeServer::Mode::Good, true},
        {"a broken body", TimeServer::Mode::BrokenBody, false},
        {"JSON without datetime", TimeServer::Mode::NoDatetime, false},
        {"status 500 with a good body", TimeServer::Mode::Status500, false},
        {"an answer slower than the timeout", TimeServer::Mode::Slow, false},
    };
    for (const Case& c : cases) {
        // Each case has its own server, so the request count starts from zero and shows that a
        // failed answer is not asked for again.
        TimeServer server(c.mode);
        engine::LogCapture log;
        Ask(server.host());
        // No frame has run yet: starting the routine is enough to mark the time as loading.
        EXPECT_TRUE(WorldTimeAPI::ZamanYukleniyorBekle()) << c.what;
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        EXPECT_EQ(server.requests(), 1) << c.what;
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded(), c.loaded) << c.what;
        EXPECT_FALSE(WorldTimeAPI::ZamanYukleniyorBekle()) << c.what;
        FakeClocks::mono += 5;
        // The five seconds are added in both cases, as the clock runs on from whichever reference
        // is in use.
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(),
                  (c.loaded ? At(2031, 6, 7, 8, 9, 10) : FakeClocks::device).PlusSeconds(5))
            << c.what;
        EXPECT_FALSE(log.Contains("127.0.0.1")) << c.what << ": the host is a setting, not logged";
    }
}

TEST_F(NetworkTime, AClosedPortLeavesTheDeviceClock) {
    std::string host;
    {
        // Taken down at the end of the block, which leaves a port that was just valid and that
        // nobody listens on.
        TimeServer gone(TimeServer::Mode::Good);
        host = gone.host();
    }
    Ask(host);
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded());
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), FakeClocks::device);
}

// The answer is the time at its arrival: the clock runs on from then, not from the start.
TEST_F(NetworkTime, TheClockAdvancesFromTheMomentTheAnswerArrived) {
    TimeServer server(TimeServer::Mode::Good);
    Ask(server.host());
    // Falls between the request and its answer. Were these 60 seconds counted on top of the
    // answer, the time below would be 08:10:20 instead of 08:09:20.
    FakeClocks::mono += 60;  // the app is a minute old when the answer is taken
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), FakeClocks::device.PlusSeconds(60))
        << "before the answer: the device clock plus the running time";
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_TRUE(WorldTimeAPI::IsTimeLoaded());
    FakeClocks::mono += 10;
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), At(2031, 6, 7, 8, 9, 20));
    // Moving the device clock changes nothing once the reference is taken.
    FakeClocks::device = FakeClocks::device.PlusSeconds(3 * 86400);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), At(2031, 6, 7, 8, 9, 20));
}

// The second routine ends inside Start, before any frame, and sends nothing; the first goes on
// undisturbed. The slow server keeps the first request open long enough to see this.
TEST_F(NetworkTime, ASecondAskWhileOneIsInFlightEndsAtOnce) {
    TimeServer server(TimeServer::Mode::Slow);
    Ask(server.host());
    const engine::RoutineHandle second =
        app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
    EXPECT_FALSE(app.routines().IsRunning(second));
    EXPECT_TRUE(app.routines().IsRunning(handle));
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(server.requests(), 1);
}

// The answer lands even when the routine that asked was stopped with its owner.
TEST_F(NetworkTime, AnAnswerAfterTheAskerStoppedStillSetsTheClock) {
    TimeServer server(TimeServer::Mode::Good);
    WorldTimeAPI::Configure({.host = server.host()});
    FakeClocks::Install();
    Owner& owner = app.scenes().CreateScene("s").CreateNode("n").AddComponent<Owner>();
    app.RunFrame();
    const engine::RoutineHandle asker = owner.StartRoutine(WorldTimeAPI::GetRealDateTimeFromAPI());
    ASSERT_TRUE(app.routines().IsRunning(asker));
    app.routines().Stop(asker);
    // No frame runs in this loop, so the answer has to be taken without the help of any routine.
    for (int i = 0; i < 2000 && WorldTimeAPI::ZamanYukleniyorBekle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(WorldTimeAPI::IsTimeLoaded());
}

TEST(ParseDateTime, TakesTheDateAndTheFirstTimeAndDropsFractionAndOffset) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return DateTime::FromCivil(y, mo, d, h, mi, s);
    };
    // The offset is dropped, not applied: 21:07:09+03:00 stays 21:07:09 and does not become
    // 18:07:09. A date alone means midnight, and a day that does not exist, such as 29 February
    // 2023, gives no value.
    const Case cases[] = {
        {"2026-03-05T21:07:09.123456+03:00", at(2026, 3, 5, 21, 7, 9)},
        {"2026-03-05T21:07:09.999999-11:30", at(2026, 3, 5, 21, 7, 9)},
        {"2026-03-05T21:07:09Z", at(2026, 3, 5, 21, 7, 9)},
        {"2026-03-05", at(2026, 3, 5, 0, 0, 0)},
        {"2024-02-29T23:59:59", at(2024, 2, 29, 23, 59, 59)},
        {"2023-02-29T10:00:00", std::nullopt},
        {"2026-13-05T10:00:00", std::nullopt},
        {"2026-03-05T24:00:00", std::nullopt},
        {" 2026-03-05T21:07:09", std::nullopt},
        {"05.03.2026 21:07:09", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldTimeAPI::ParseDateTime(c.text), c.expected) << c.text;
}

TEST(HttpGet, OnlyAPlainHostAndPortMakeAUrl) {
    struct Case {
        const char* host;
        bool plain;
    };
    // An IPv6 address needs both brackets, a colon needs a port after it, and a port of six digits
    // is too long. Anything that would add a path, a user or a query to the URL is refused.
    const Case cases[] = {
        {"example.org", true},
        {"127.0.0.1:8080", true},
        {"[::1]:80", true},
        {"time-service.local", true},
        {"", false},
        {"a/b", false},
        {"user@host", false},
        {"host:", false},
        {"host:123456", false},
        {"host:80/x", false},
        {"[::1", false},
        {"host?x=1", false},
        {"ho st", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::HttpGet::IsPlainHost(c.host), c.plain) << c.host;
    // A refused host ends the request in its constructor, so a caller that waits for done() does
    // not wait forever.
    engine::HttpGet refused(engine::HttpGetDef{.host = "a/b@c"});
    EXPECT_TRUE(refused.done());
    EXPECT_FALSE(refused.response().ok);
}

}  // namespace
