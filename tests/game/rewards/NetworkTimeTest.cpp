/*
 * Sends real HTTP requests to a small local server and checks which clock the game goes by
 * afterwards: the network's, the device's, or the last trusted instant run on. Ask sets the host,
 * installs the fake clocks, may set a trusted instant and then starts the request;
 * RunUntilAnswered runs frames until that routine has ended, and the tests then read the state,
 * the time and what would be saved. Device, running and boot time are all faked, so a test moves
 * them by hand while the requests themselves take real time. The last test needs no server and
 * checks which host texts are accepted.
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

// An empty component whose one use is to own a routine that a test then stops.
struct Owner : engine::Component {};

class NetworkTime : public ::testing::Test {
  protected:
    void SetUp() override { FakeClocks::Install(); }
    void TearDown() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Uninstall();
    }
    // Starts one request from a known state. The clocks are installed again on each call because
    // the table tests move them in every case, and the trusted instant is set before the routine
    // starts so that the answer is judged against it.
    void Ask(const std::string& host, std::optional<DateTime> trusted = std::nullopt) {
        WorldTimeAPI::Configure({.host = host, .connectTimeoutMs = 500, .totalTimeoutMs = 500});
        FakeClocks::Install();
        if (trusted) WorldTimeAPI::SetTrustedInstant(trusted);
        handle = app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
    }
    /// Runs frames until the request has ended (bounded: a hung request fails the test).
    bool RunUntilAnswered() {
        // Sleeps 2 ms between frames because the request runs in real time whatever the fake
        // clocks say. 5000 rounds are at least 10 seconds, far beyond the 500 ms timeouts, so
        // giving up here means the request hung.
        for (int i = 0; i < 5000; ++i) {
            if (!app.routines().IsRunning(handle)) return true;
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static DateTime At(int y, int mo, int d, int h, int mi, double s) {
        // FromCivil is given whole seconds, so the fraction is added afterwards: 15.5 seconds
        // becomes second 0 plus 15.5. The date must be a real one, as the result is used
        // unchecked.
        return DateTime::FromCivil(y, mo, d, h, mi, 0)->PlusSeconds(s);
    }

    engine::App app{engine::AppOptions{.headless = true}};
    engine::RoutineHandle handle;
};

TEST_F(NetworkTime, OnlyAGoodAnswerReplacesTheDeviceClock) {
    struct Case {
        // Names the case in failure messages, since all the cases run within one test.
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
        // A new server for each case, so that its request count starts at zero.
        TimeServer server(c.mode);
        engine::LogCapture log;
        Ask(server.host());
        // Asked before any frame has run: starting the routine is enough to put the request under
        // way.
        EXPECT_TRUE(WorldTimeAPI::ZamanYukleniyorBekle()) << c.what;
        EXPECT_FALSE(WorldTimeAPI::IsSettled()) << c.what << ": provisional until it has ended";
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        // A failed answer must not lead to another request by itself.
        EXPECT_EQ(server.requests(), 1) << c.what;
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded(), c.loaded) << c.what;
        EXPECT_FALSE(WorldTimeAPI::ZamanYukleniyorBekle()) << c.what;
        EXPECT_TRUE(WorldTimeAPI::CanJudge()) << c.what << ": settled, on one clock or the other";
        FakeClocks::mono += 5;
        // The good answer stands for 12:09:10.5, and the 5 seconds added to the running clock make
        // 12:09:15.5. After a bad answer the same 5 seconds are counted from the device clock.
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(),
                  c.loaded ? At(2031, 6, 1, 12, 9, 15.5) : FakeClocks::device.PlusSeconds(5))
            << c.what << ": the answer's offset gives the instant";
        EXPECT_FALSE(log.Contains("127.0.0.1")) << c.what << ": the host is a setting, not logged";
    }
}

TEST_F(NetworkTime, AClosedPortLeavesTheDeviceClock) {
    std::string host;
    {
        // The server lives only long enough to give up its address. Once it is destroyed nothing
        // listens on that port, so the connection fails.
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
    FakeClocks::mono += 60;  // the app is a minute old when the answer is taken
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), FakeClocks::device.PlusSeconds(60))
        << "before the answer: the device clock plus the running time";
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_TRUE(WorldTimeAPI::IsTimeLoaded());
    FakeClocks::mono += 10;
    // The answer's 12:09:10.5 plus the 10 seconds since it was taken. Counted from the start of
    // the app, the earlier 60 would come in too and give 12:10:20.5.
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), At(2031, 6, 1, 12, 9, 20.5));
    // Moving the device clock changes nothing once the reference is taken.
    FakeClocks::device = FakeClocks::device.PlusSeconds(3 * 86400);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), At(2031, 6, 1, 12, 9, 20.5));
}

TEST_F(NetworkTime, ASecondAskWhileOneIsInFlightEndsAtOnce) {
    // The slow server keeps the first request open long enough for the second ask to find it still
    // running.
    TimeServer server(TimeServer::Mode::Slow);
    Ask(server.host());
    const engine::RoutineHandle second =
        app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
    // The second routine has ended without a single frame being run, and the first is not
    // disturbed by it.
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
    // Stops the routine while its request is still out; the request itself must go on.
    app.routines().Stop(asker);
    // No frames are run here, so the clock cannot be set by a routine being resumed. The wait is
    // bounded at about 4 seconds.
    for (int i = 0; i < 2000 && WorldTimeAPI::ZamanYukleniyorBekle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(WorldTimeAPI::IsTimeLoaded());
}

// Every answer is judged against the latest instant an earlier run trusted (saved) and the
// device clock: a refused or suspect answer leaves the device clock, which never counts below
// the trusted instant.
TEST_F(NetworkTime, AnAnswerIsTrustedRefusedOrHeldAgainstTheTrustedInstantAndTheDevice) {
    using Saat = WorldTimeAPI::Saat;
    // The device clock (FakeClocks) is 2031-06-01 12:00:00Z.
    struct Case {
        const char* what;
        const char* datetime;
        std::optional<DateTime> trusted;
        // The clock the game should end up on: Ag when the answer was taken, Cihaz when the device
        // clock stays.
        Saat expected;
        DateTime clock;  // five seconds after the answer
        // True when the refusal should also be logged as a suspect answer; the other refusals must
        // not log that.
        bool suspect = false;
    };
    // Copied before the cases run, so that every expected time is counted from the same fixed
    // instant.
    const DateTime device = FakeClocks::device;
    const DateTime hourAgo = device.PlusSeconds(-3600);
    const DateTime weekAgo = device.PlusSeconds(-7 * 86400);
    // Offsets are applied first: 07:00:03-05:00 is 12:00:03Z, and 5 seconds later the clock reads
    // the device's noon plus 8. An answer a week ahead of the device is taken when the last trust
    // was an hour before it, but 25 hours ahead of both is suspect. With a trust at 12:30, an
    // answer of 11:00 is refused and the clock stands at 12:30, then runs 5 seconds: 1800 + 5. An
    // answer 40 seconds behind the trust still passes, giving 11:59:35, or -25.
    const Case cases[] = {
        {"honest, another zone", "2031-06-01T07:00:03-05:00", hourAgo, Saat::Ag,
         device.PlusSeconds(8)},
        {"honest, no trusted instant yet", "2031-06-01T12:00:03Z", std::nullopt, Saat::Ag,
         device.PlusSeconds(8)},
        {"a week since the last trust, the device agrees", "2031-06-01T13:00:00+01:00", weekAgo,
         Saat::Ag, device.PlusSeconds(5)},
        {"the device a week behind, the last trust an hour ago", "2031-06-08T12:00:00Z",
         At(2031, 6, 8, 11, 0, 0), Saat::Ag, At(2031, 6, 8, 12, 0, 5)},
        {"a year ahead", "2032-06-01T12:00:00Z", hourAgo, Saat::Cihaz, device.PlusSeconds(5), true},
        {"a day and an hour ahead", "2031-06-02T13:00:00Z", hourAgo, Saat::Cihaz,
         device.PlusSeconds(5), true},
        {"far ahead with nothing trusted", "2031-07-01T12:00:00Z", std::nullopt, Saat::Cihaz,
         device.PlusSeconds(5), true},
        {"a month behind, the last trust two months ago", "2031-05-01T12:00:00Z",
         *DateTime::FromCivil(2031, 4, 1, 0, 0, 0), Saat::Cihaz, device.PlusSeconds(5), true},
        {"a year behind", "2030-06-01T12:00:00Z", hourAgo, Saat::Cihaz, device.PlusSeconds(5)},
        {"earlier than the last trust", "2031-06-01T11:00:00Z", device.PlusSeconds(-60 * 30 + 3600),
         Saat::Cihaz, device.PlusSeconds(1800 + 5)},
        {"a minute behind the last trust is rounding", "2031-06-01T11:59:30Z",
         device.PlusSeconds(10), Saat::Ag, device.PlusSeconds(-25)},
        {"a bare date", "2031-06-01", hourAgo, Saat::Cihaz, device.PlusSeconds(5)},
        {"no offset", "2031-06-01T12:00:00.5", hourAgo, Saat::Cihaz, device.PlusSeconds(5)},
        {"the last day of the calendar", "9999-12-31T23:59:59Z", hourAgo, Saat::Cihaz,
         device.PlusSeconds(5)},
        {"before the sane years", "2019-12-31T23:59:59Z", std::nullopt, Saat::Cihaz,
         device.PlusSeconds(5)},
        {"after the sane years", "2100-01-01T00:00:00Z", std::nullopt, Saat::Cihaz,
         device.PlusSeconds(5)},
    };
    for (const Case& c : cases) {
        TimeServer server(TimeServer::Mode::Good, c.datetime);
        engine::LogCapture log;
        Ask(server.host(), c.trusted);
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        EXPECT_EQ(WorldTimeAPI::Durum(), c.expected) << c.what << "\n" << log.Text();
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded(), c.expected == Saat::Ag) << c.what;
        EXPECT_TRUE(WorldTimeAPI::CanJudge()) << c.what;
        FakeClocks::mono += 5;
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), c.clock) << c.what;
        // Compared both ways: the words must be there for a suspect answer and absent for the
        // rest.
        EXPECT_EQ(log.Contains("suspect answer"), c.suspect) << c.what << ": " << log.Text();
        const std::optional<DateTime> keep = WorldTimeAPI::TrustedInstant();
        if (c.expected == Saat::Ag) {
            // In the rounding case the clock reads 11:59:35 while 12:00:10 was trusted, so the
            // later 12:00:10 is kept. With nothing trusted before, the clock itself becomes the
            // instant.
            EXPECT_EQ(keep, std::max(c.clock, c.trusted.value_or(c.clock)))
                << c.what << ": a trusted answer moves the instant on, never back";
        } else {
            // This holds even where the device clock is ahead of the trusted instant: showing a
            // time is not the same as trusting it.
            EXPECT_EQ(keep, c.trusted) << c.what << ": an untrusted clock moves nothing";
        }
    }
}

// Without an answer the device clock is the clock, but never below what an earlier run
// trusted, and a device clock outside the sane years is none at all.
TEST_F(NetworkTime, TheDeviceClockStandsNeitherBelowTheTrustedInstantNorOutsideTheYears) {
    using Saat = WorldTimeAPI::Saat;
    struct Case {
        const char* what;
        DateTime device;
        std::optional<DateTime> trusted;
        Saat expected;
        DateTime clock;
    };
    const DateTime t = *DateTime::FromCivil(2031, 6, 1, 12, 0, 0);
    // A device set back a day shows the trusted noon instead, but with nothing trusted there is no
    // floor and its own time stands. A device in the year 9999 falls back to the trusted instant
    // if there is one. If there is none the state is Tutuluyor, although reading the clock still
    // returns the device's time.
    const Case cases[] = {
        {"ahead of the trusted instant", t.PlusSeconds(60), t, Saat::Cihaz, t.PlusSeconds(60)},
        {"set back a day", t.PlusSeconds(-86400), t, Saat::Cihaz, t},
        {"set back, nothing trusted", t.PlusSeconds(-86400), std::nullopt, Saat::Cihaz,
         t.PlusSeconds(-86400)},
        {"the last day of the calendar", *DateTime::FromCivil(9999, 12, 31, 23, 0, 0), t,
         Saat::Cihaz, t},
        {"the last day, nothing trusted", *DateTime::FromCivil(9999, 12, 31, 23, 0, 0),
         std::nullopt, Saat::Tutuluyor, *DateTime::FromCivil(9999, 12, 31, 23, 0, 0)},
        {"1990, nothing trusted", *DateTime::FromCivil(1990, 1, 1, 0, 0, 0), std::nullopt,
         Saat::Tutuluyor, *DateTime::FromCivil(1990, 1, 1, 0, 0, 0)},
    };
    std::string closed;
    {
        // One closed port serves all the cases, since none of them should get an answer.
        TimeServer gone(TimeServer::Mode::Good);
        closed = gone.host();
    }
    for (const Case& c : cases) {
        Ask(closed, c.trusted);
        // Ask installs the fake clocks itself, so the case's device time can only be set after it.
        // The clocks and the trusted instant are then handed over again, to make the moved device
        // clock the one that is judged.
        FakeClocks::device = c.device;
        WorldTimeAPI::SetClocks(&FakeClocks::Device, &FakeClocks::Mono);
        WorldTimeAPI::SetTrustedInstant(c.trusted);
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        EXPECT_EQ(WorldTimeAPI::Durum(), c.expected) << c.what;
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), c.clock) << c.what;
        // Running on the device clock never changes the trusted instant, not even in the first
        // case, where the device is a minute ahead of it.
        EXPECT_EQ(WorldTimeAPI::TrustedInstant(), c.trusted) << c.what;
    }
}

// On the boot on which the instant was trusted, the real time since then is known: the clock is
// that instant run on by the boot clock, whether the device clock was moved ahead or back, and
// an answer is judged against it. After a reboot only the device clock is left.
TEST_F(NetworkTime, OnTheTrustedInstantsBootTheBootClockRunsItOnWhateverTheDeviceSays) {
    using Mark = WorldTimeAPI::BootMark;
    const DateTime t = *DateTime::FromCivil(2031, 6, 1, 11, 0, 0);  // an hour before the device
    // The instant t was trusted when the boot named boot-a had been running for 500 seconds.
    const Mark mark{"boot-a", 500};
    struct Case {
        const char* what;
        double deviceOffset;
        std::optional<Mark> boot;  // the boot clock now
        const char* datetime;      // nullptr: offline
        DateTime clock;
        bool loaded;
    };
    const DateTime device = FakeClocks::device;
    // With boot-a now at 4100 seconds, 4100 - 500 = 3600 have passed since 11:00, so it is 12:00
    // wherever the device clock was moved. A different boot name, or no boot clock, gives no such
    // measure and the moved device clock stands. In the last case the answer and the device agree
    // on 11:00 the next day, but the boot clock says 12:00 today, so the answer is refused for
    // being 23 hours ahead.
    const Case cases[] = {
        {"offline, the device a day ahead", 86400, Mark{"boot-a", 4100}, nullptr,
         t.PlusSeconds(3600), false},
        {"offline, the device a day behind", -86400, Mark{"boot-a", 4100}, nullptr,
         t.PlusSeconds(3600), false},
        {"offline after a reboot, the device a day ahead", 86400, Mark{"boot-b", 30}, nullptr,
         device.PlusSeconds(86400), false},
        {"offline, no boot clock", 86400, std::nullopt, nullptr, device.PlusSeconds(86400), false},
        {"an honest answer", 86400, Mark{"boot-a", 4100}, "2031-06-01T12:00:00Z", device, true},
        {"an answer 23 hours ahead, the device agreeing", 23 * 3600, Mark{"boot-a", 4100},
         "2031-06-02T11:00:00Z", t.PlusSeconds(3600), false},
    };
    for (const Case& c : cases) {
        // Held outside the branch so that a server, when there is one, lives until the end of the
        // case. An offline case gets the address of a server that is already gone.
        std::optional<TimeServer> server;
        std::string host;
        if (c.datetime) {
            server.emplace(TimeServer::Mode::Good, c.datetime);
            host = server->host();
        } else {
            TimeServer gone(TimeServer::Mode::Good);
            host = gone.host();
        }
        // Does the work of Ask by hand, because the device offset, the boot clock and the marked
        // instant must all be in place before the request starts.
        WorldTimeAPI::Configure({.host = host, .connectTimeoutMs = 500, .totalTimeoutMs = 500});
        FakeClocks::Install();
        FakeClocks::device = device.PlusSeconds(c.deviceOffset);
        FakeClocks::boot = c.boot;
        WorldTimeAPI::SetTrustedInstant(t, mark);
        handle = app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded(), c.loaded) << c.what;
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), c.clock) << c.what;
        // The save keeps the present while it is known, with the boot mark of now.
        const bool known = c.loaded || c.clock == t.PlusSeconds(3600);
        EXPECT_EQ(WorldTimeAPI::TrustedInstant(), known ? c.clock : t) << c.what;
        const std::optional<Mark> kept = WorldTimeAPI::TrustedMark();
        // A mark may be missing only when the present is known and there is no boot clock to mark
        // it with.
        ASSERT_TRUE(kept.has_value() || (known && !c.boot)) << c.what;
        if (kept) {
            // After a reboot the present is not known, so the mark stays with boot-a although the
            // device now runs on boot-b. Pairing the old instant with the new boot would count the
            // wrong time from it.
            EXPECT_EQ(kept->boot, known ? c.boot->boot : mark.boot) << c.what;
        }
    }
}

TEST(BootMark, ReadsBackWhatItWritesAndRefusesTheRest) {
    const WorldTimeAPI::BootMark mark{"057c8d25-a050-4951-ac20-568fcc362fff", 2754.977};
    const auto back = WorldTimeAPI::ParseBootMark(WorldTimeAPI::BootMarkText(mark));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->boot, mark.boot);
    // The seconds pass through text, so they are compared closely and not exactly.
    EXPECT_NEAR(back->seconds, mark.seconds, 1e-9);
    // The written form is a boot name, an @ and the seconds. Each text breaks one part of it: no
    // name, no seconds, negative seconds, something after the number, no @ at all. "nan" is listed
    // because number parsers such as strtod accept it, yet no time can be counted from it.
    for (const char* bad : {"", "@12", "boot@", "boot@-1", "boot@12x", "boot", "boot@nan"})
        EXPECT_FALSE(WorldTimeAPI::ParseBootMark(bad).has_value()) << bad;
}

// The request starts before the save's trusted instant reaches the clock; an answer that came
// in between is judged again once the instant is known.
TEST_F(NetworkTime, AnAnswerTakenBeforeTheTrustedInstantIsJudgedAgainAgainstIt) {
    TimeServer server(TimeServer::Mode::Good, "2031-06-01T12:00:00Z");
    Ask(server.host());
    ASSERT_TRUE(RunUntilAnswered());
    // With nothing trusted yet, the answer agrees with the device and is taken. This is the state
    // the late instant has to undo.
    ASSERT_TRUE(WorldTimeAPI::IsTimeLoaded());
    // Two days after the answer, far more than the rounding that is allowed behind a trusted
    // instant.
    const DateTime later = FakeClocks::device.PlusSeconds(2 * 86400);
    WorldTimeAPI::SetTrustedInstant(later);
    EXPECT_FALSE(WorldTimeAPI::IsTimeLoaded()) << "earlier than what an earlier run trusted";
    EXPECT_EQ(WorldTimeAPI::Durum(), WorldTimeAPI::Saat::Cihaz);
    EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), later) << "the device clock, never below it";
}

// A run that settled without an answer keeps its clock: a later answer only confirms it, and
// the countdowns are not judged again.
TEST_F(NetworkTime, ALaterAnswerConfirmsTheRunsClockButNeverMovesIt) {
    struct Case {
        const char* what;
        const char* datetime;
        // Whether the later answer is close enough to the run's clock to count as loaded.
        bool confirms;
    };
    const Case cases[] = {
        {"agrees within minutes", "2031-06-01T12:02:00Z", true},
        {"an hour off", "2031-06-01T13:00:00Z", false},
    };
    for (const Case& c : cases) {
        // The server first fails with status 500, so the run settles on the device clock. The same
        // server is later switched to good answers, which lets one request count cover both asks.
        TimeServer server(TimeServer::Mode::Status500, c.datetime);
        Ask(server.host());
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        ASSERT_EQ(WorldTimeAPI::Durum(), WorldTimeAPI::Saat::Cihaz) << c.what;
        // Taken after the run has settled and before the second ask. An unchanged number at the
        // end shows that nothing was told to judge its time again.
        const std::uint32_t generation = WorldTimeAPI::LoadGeneration();
        server.SetMode(TimeServer::Mode::Good);
        handle = app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        ASSERT_TRUE(RunUntilAnswered()) << c.what;
        EXPECT_EQ(server.requests(), 2) << c.what;
        EXPECT_EQ(WorldTimeAPI::IsTimeLoaded(), c.confirms) << c.what;
        EXPECT_EQ(WorldTimeAPI::LoadGeneration(), generation) << c.what;
        // Even the answer of 12:02 that confirms the clock leaves it at the device's 12:00; the
        // two minutes are not added.
        EXPECT_EQ(WorldTimeAPI::GetCurrentDateTime(), FakeClocks::device) << c.what;
    }
}

TEST(HttpGet, OnlyAPlainHostAndPortMakeAUrl) {
    struct Case {
        const char* host;
        bool plain;
    };
    // A host may be a name, an IPv4 address or a bracketed IPv6 address, with an optional port. A
    // slash, an @ or a question mark would change which part of the URL is the host, so they are
    // refused, as are a space, an unclosed bracket, an empty port, and 123456, which is above the
    // highest port, 65535.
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
    // A refused host ends the request in its constructor: it is done at once, with a failed
    // response, so a caller waiting for done() does not hang.
    engine::HttpGet refused(engine::HttpGetDef{.host = "a/b@c"});
    EXPECT_TRUE(refused.done());
    EXPECT_FALSE(refused.response().ok);
}

}  // namespace
