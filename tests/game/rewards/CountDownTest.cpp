/*
 * Drives the countdown registry through begin, tick, save and load on fake clocks, where time
 * passes only when a test moves FakeClocks or hands seconds to Tick. The fixture registers an
 * ordinary one-hour countdown and a network-bound one of 600 s, and the tests watch them through
 * counting listeners, the list of running countdowns and the saved end texts. Two tests also start
 * a time request against a local server and wait for it in real time, because what a countdown may
 * do depends on whether the run's clock has settled. Clock and server settings are static, so they
 * are reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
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

// Counts notifications and ignores the remaining time passed with them, so a test can tell "once"
// from "at all".
struct Watcher : ICountDownUpdate {
    int ticks = 0;
    int ends = 0;
    void CountDownUpdateKalanZaman(float) override { ++ticks; }
    void CountDownSureBitti() override { ++ends; }
};

class Countdowns : public ::testing::Test {
  protected:
    // The previous configuration is cleared before the clocks are installed, so a server host set
    // by another test does not carry over. The two countdowns are then registered but not started.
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
    // The registry takes ownership; the returned reference points at the object it now holds. Ids
    // must differ within a registry, since saved entries are matched to countdowns by id.
    CountDownSO& Add(int id, std::int64_t seconds, bool network) {
        auto cd = std::make_unique<CountDownSO>("cd" + std::to_string(id));
        cd->id = id;
        cd->eklenecekSaniye = seconds;
        cd->InternetZorunluMu = network;
        return registry.Register(std::move(cd));
    }
    // The end text for a moment `seconds` from the device clock's present reading; a negative
    // value gives one already past. It follows FakeClocks::device, so the same argument gives
    // another text once a test has moved that clock. The result is dereferenced unchecked, so the
    // moment must lie within the years the text can hold.
    static std::string In(double seconds) {
        return *Kivra::EndTimeText(FakeClocks::device.PlusSeconds(seconds));
    }
    // Looks for the object itself by address, not for its id, in the list of running countdowns.
    bool Running(CountDownSO* cd) const {
        return std::find(registry.SoListRuntime.begin(), registry.SoListRuntime.end(), cd) !=
               registry.SoListRuntime.end();
    }

    CountDownManagerSO registry;
    // Both pointers are borrowed from `registry` and are valid only as long as it lives.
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
    // Fractions add up across ticks: 0.5 + 0.6 = 1.1 s passes the first whole second, so the
    // listener is told once and 3599 s are left.
    registry.Tick(0.6f);
    EXPECT_EQ(w.ticks, 1);
    char text[12];
    Kivra::FormatDuration(hour->KalanZamanTotalSeconds(), hour->timerType, text, sizeof text);
    EXPECT_STREQ(text, "00:59:59");
    // Even with the 0.1 s left over from before, this makes 2.8 s, so two whole seconds go and
    // 3597 remain. The quarter second added to the monotonic clock above does not show in the
    // result: ticking counts by its argument.
    registry.Tick(2.7f);
    EXPECT_NEAR(hour->KalanZamanTotalSeconds(), 3600 - 1 - 2, 1e-6) << "2.7 s subtracts 2";
    // About 3597 ticks are needed; the bound keeps the test from hanging if the countdown should
    // not end.
    for (int i = 0; i < 3600 && Running(hour); ++i) registry.Tick(1.0f);
    EXPECT_FALSE(Running(hour));
    EXPECT_EQ(w.ends, 1);
    EXPECT_TRUE(hour->endTimeString.empty()) << "an ordinary countdown forgets its end";
    // Completion also drops the listeners, so one that wants the next period has to be added
    // again.
    EXPECT_EQ(hour->CountDownMONOUpdates.Count(), 0);
}

TEST_F(Countdowns, OfflineAnExpiredHeldCountdownResumesAndCompletesOnTheNextTick) {
    held->endTimeString = In(-30);
    held->EndTimeLoad_StringToDateTime();
    Watcher w;
    held->CountDownMONOUpdates.Add(&w);
    // False does not mean "not running": the call returns true only when it begins a new period,
    // and here it puts the old one back in the running list with its past end.
    EXPECT_FALSE(registry.CreateCountDown(held)) << "resumed, not a new period";
    EXPECT_TRUE(Running(held));
    registry.Tick(1.0f);
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(held->endTimeString, In(-30)) << "a network-bound countdown keeps its end";
}

TEST_F(Countdowns, SavedAreTheRunningOnesAndOfflineTheHeldNetworkOnes) {
    ASSERT_TRUE(registry.CreateCountDown(hour));
    // `held` gets an end but is not started, so it reaches the save only by the rule for
    // network-bound countdowns, not as a running one.
    held->endTimeString = In(-30);
    held->EndTimeLoad_StringToDateTime();
    auto saved = registry.SaveCountDownSOList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Id, 1);
    EXPECT_EQ(saved[0].endTimeString, In(3600));
    EXPECT_EQ(saved[1].Id, 2);

    // A second registry plays the next start of the game. It knows id 1 only, so the saved entry
    // for id 2 finds no countdown and one is left running.
    CountDownManagerSO fresh;
    auto copy = std::make_unique<CountDownSO>("copy");
    copy->id = 1;
    copy->eklenecekSaniye = 3600;
    CountDownSO& restored = fresh.Register(std::move(copy));
    // Only the monotonic clock moves, yet 3600 - 100 = 3500 s are left: the time since the clocks
    // were set comes from it, not from the device clock.
    FakeClocks::mono += 100;
    fresh.LoadCountDownSOList(saved);
    EXPECT_NEAR(restored.KalanZamanTotalSeconds(), 3500, 1e-6);
    EXPECT_EQ(fresh.SoListLength(), 1);
}

TEST_F(Countdowns, LoadCompletesThePastSkipsTheUnknownAndNeverWaitsLongerThanAPeriod) {
    engine::LogCapture log;
    // One entry for each outcome: id 1 ended 5 s ago, id 99 is not registered, and id 2 ends in
    // 259200 s, far beyond its period of 600 s.
    registry.LoadCountDownSOList({{1, In(-5)}, {99, In(50)}, {2, In(86400 * 3)}});
    EXPECT_FALSE(Running(hour)) << "completed during load";
    EXPECT_TRUE(hour->endTimeString.empty());
    EXPECT_TRUE(log.Contains("saved id 99"));
    ASSERT_TRUE(Running(held));
    EXPECT_NEAR(held->KalanZamanTotalSeconds(), 600, 1e-6) << "three days ahead: one period";
    EXPECT_EQ(held->endTimeString, In(600));
    EXPECT_TRUE(log.Contains("countdown 2: end time was"));

    // 31 cannot be a month in either order of day and month. An unreadable end leaves the
    // countdown stopped with its text cleared, and the reason goes to the log.
    registry.LoadCountDownSOList({{1, "31/31/2026 99:99:99"}});
    EXPECT_FALSE(Running(hour));
    EXPECT_TRUE(hour->endTimeString.empty());
    EXPECT_TRUE(log.Contains("countdown 1: saved end time is not a date"));
}

TEST_F(Countdowns, MovingTheDeviceClockWhileRunningChangesNothing) {
    ASSERT_TRUE(registry.CreateCountDown(hour));
    // Five days forward here and ten back below, so the device ends five days behind its start.
    // Both readings must stay at 3600 - 10 = 3590, taken without a tick in between.
    FakeClocks::device = FakeClocks::device.PlusSeconds(5 * 86400);
    FakeClocks::mono += 10;
    EXPECT_NEAR(hour->GETKalanZamanTimeSpan(), 3590, 1e-6);
    FakeClocks::device = FakeClocks::device.PlusSeconds(-10 * 86400);
    EXPECT_NEAR(hour->GETKalanZamanTimeSpan(), 3590, 1e-6);
}

// The run's countdowns are judged on one clock only: loaded while the first request is in
// flight they are neither ended nor cut back, then measured once on the clock the run settles
// on. Measuring first on the device clock and again on the answer ended, paid or restarted a
// wait whenever the two disagreed (a device set back or ahead, an answer of another zone).
TEST_F(Countdowns, SavedWaitsAreJudgedOnceOnTheClockTheRunSettlesOn) {
    using rewardstest::TimeServer;
    // The true time is 2031-06-01 12:00:00Z; the gift (1 h) was begun 30 min ago, the chain's
    // wait (12 h, network-bound) ran out a minute ago.
    const DateTime truth = *DateTime::FromCivil(2031, 6, 1, 12, 0, 0);
    // The gift ends at 12:30:00Z and the wait ended at 11:59:00Z.
    const std::string giftEnd = *Kivra::EndTimeText(truth.PlusSeconds(1800));
    const std::string waitEnd = *Kivra::EndTimeText(truth.PlusSeconds(-60));
    struct Case {
        const char* what;
        double deviceOffset;
        TimeServer::Mode mode;
        const char* datetime;
        std::optional<DateTime> trusted;
        double giftLeft;  // on the settled clock
        bool waitEnded;
    };
    // 11:50:00Z, the earliest time the settled clock may show. When a set-back device is all there
    // is, the waits are judged here: the gift has 40 minutes left (2400 s) and the wait still has
    // 9 minutes to go, so it has not ended.
    const DateTime trusted = truth.PlusSeconds(-600);
    // The honest answers, 15:00 at +03:00 and 07:00 at -05:00, are both 12:00:00Z, which leaves
    // the gift 1800 s. The far-ahead answers, down to one second more than a day, must not be
    // taken, since the gift would end on them; the expected values are then those of the device or
    // of the trusted instant.
    const Case cases[] = {
        {"device set back a day, honest answer", -86400, TimeServer::Mode::Good,
         "2031-06-01T15:00:00+03:00", trusted, 1800, true},
        {"device a day ahead, honest answer", 86400, TimeServer::Mode::Good,
         "2031-06-01T07:00:00-05:00", trusted, 1800, true},
        {"device set back a day, offline", -86400, TimeServer::Mode::Status500, "", trusted, 2400,
         false},
        {"a hostile answer a year ahead", 0, TimeServer::Mode::Good, "2032-06-01T12:00:00Z",
         trusted, 1800, true},
        {"an answer at the calendar's end", 0, TimeServer::Mode::Good, "9999-12-31T23:59:59Z",
         trusted, 1800, true},
        {"a hostile answer a day ahead", 0, TimeServer::Mode::Good, "2031-06-02T12:00:01Z", trusted,
         1800, true},
        {"a hostile answer a day ahead, the device set back", -86400, TimeServer::Mode::Good,
         "2031-06-02T12:00:01Z", trusted, 2400, false},
    };
    for (const Case& c : cases) {
        TimeServer server(c.mode, c.datetime);
        WorldTimeAPI::Configure({.host = server.host()});
        FakeClocks::Install();
        FakeClocks::device = truth.PlusSeconds(c.deviceOffset);
        engine::App app(engine::AppOptions{.headless = true});
        // The request has to start before the load below, so that the saved ends arrive while the
        // clock is still provisional.
        app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        CountDownManagerSO r;
        CountDownSO& gift = r.Register([] {
            auto cd = std::make_unique<CountDownSO>("gift");
            cd->id = 7;
            cd->eklenecekSaniye = 3600;
            return cd;
        }());
        CountDownSO& wait = r.Register([] {
            auto cd = std::make_unique<CountDownSO>("wait");
            cd->id = 8;
            cd->eklenecekSaniye = 43200;
            cd->InternetZorunluMu = true;
            return cd;
        }());
        Watcher giftEnds, waitEnds;
        WorldTimeAPI::SetTrustedInstant(c.trusted);
        r.LoadCountDownSOList({{7, giftEnd}, {8, waitEnd}});
        // Listeners are added after the load, so their counts cover only the ticks; the check
        // below covers the load itself.
        gift.CountDownMONOUpdates.Add(&giftEnds);
        wait.CountDownMONOUpdates.Add(&waitEnds);
        EXPECT_TRUE(gift.isSureDevamEdiyor() && wait.isSureDevamEdiyor())
            << c.what << ": nothing ends on the provisional clock";
        EXPECT_EQ(gift.endTimeString, giftEnd) << c.what << ": nor is anything cut back";
        // The answer comes over a real connection, which the fake clocks cannot hurry; polling
        // gives up after about four seconds.
        for (int i = 0; i < 2000 && WorldTimeAPI::ZamanYukleniyorBekle(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Three ticks may take up to 3 s off the gift, hence the tolerance of 3.0 below.
        for (int i = 0; i < 3; ++i) r.Tick(1.0f);
        EXPECT_EQ(giftEnds.ends, 0) << c.what;
        EXPECT_NEAR(gift.KalanZamanTotalSeconds(), c.giftLeft, 3.0) << c.what;
        EXPECT_EQ(gift.endTimeString, giftEnd) << c.what;
        EXPECT_EQ(waitEnds.ends, c.waitEnded ? 1 : 0) << c.what;
        EXPECT_EQ(wait.isSureDevamEdiyor(), !c.waitEnded) << c.what << ": held, not ended";
        const auto saved = r.SaveCountDownSOList();
        // A network-bound wait that ended on the device clock is kept until network time.
        EXPECT_EQ(saved.size(), c.waitEnded && WorldTimeAPI::IsTimeLoaded() ? 1u : 2u)
            << c.what << ": a held wait is kept";
    }
}

// A new period pays (the gift) or follows a payment: it begins only on a settled clock that is
// not held, and never with an end time the save could not hold.
TEST_F(Countdowns, ANewPeriodBeginsOnlyOnAJudgingClockAndAWritableEnd) {
    using rewardstest::TimeServer;
    {
        // The server is slower than the 300 ms allowed, so the request is first in flight and then
        // given up, which shows the provisional and the settled clock in one run.
        TimeServer server(TimeServer::Mode::Slow);
        WorldTimeAPI::Configure({.host = server.host(), .totalTimeoutMs = 300});
        FakeClocks::Install();
        engine::App app(engine::AppOptions{.headless = true});
        app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        EXPECT_FALSE(registry.CreateCountDown(hour)) << "the first request is in flight";
        EXPECT_FALSE(Running(hour));
        EXPECT_TRUE(hour->endTimeString.empty());
        // The chain's wait after its last reward is held for the clock, not refused: refused,
        // the chain would start over at once.
        EXPECT_FALSE(registry.CreateCountDown(held));
        EXPECT_TRUE(held->isSureDevamEdiyor());
        EXPECT_TRUE(held->endTimeString.empty());
        registry.Tick(1.0f);
        EXPECT_TRUE(held->endTimeString.empty()) << "still provisional";
        for (int i = 0; i < 2000 && WorldTimeAPI::ZamanYukleniyorBekle(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(registry.CreateCountDown(hour)) << "settled on the device clock";
        registry.Tick(1.0f);
        EXPECT_EQ(held->endTimeString, In(600)) << "the held wait begins on the settled clock";
        EXPECT_TRUE(held->isSureDevamEdiyor());
    }
    WorldTimeAPI::Configure({});
    FakeClocks::Install();
    FakeClocks::device = *DateTime::FromCivil(1999, 1, 1, 0, 0, 0);
    WorldTimeAPI::SetClocks(&FakeClocks::Device, &FakeClocks::Mono);
    EXPECT_FALSE(registry.CreateCountDown(held)) << "no clock: a device outside the sane years";

    FakeClocks::Install();
    engine::LogCapture log;
    // About 8994 calendar years from 2031 is past the year 9999. The LL suffix matters: the
    // product, some 284 billion seconds, does not fit in 32 bits.
    CountDownSO& far = Add(3, 9000LL * 365 * 86400, false);
    EXPECT_FALSE(registry.CreateCountDown(&far));
    EXPECT_FALSE(Running(&far));
    EXPECT_TRUE(far.endTimeString.empty()) << "never a text that would not read back";
    EXPECT_TRUE(log.Contains("countdown 3: the end time cannot be saved")) << log.Text();
}

// An end time an earlier version wrote without a zone is the device's local time; it is read
// in today's zone and kept as the instant, so a later change of zone does not move it.
TEST_F(Countdowns, AZonelessSavedEndIsReadInTheDevicesZoneAndKeptAsTheInstant) {
    // The value is copied before setenv, which may invalidate the pointer from getenv; later `old`
    // is only tested for null.
    const char* old = std::getenv("TZ");
    const std::string restore = old ? old : "";
    setenv("TZ", "Etc/GMT-3", 1);  // three hours east of UTC
    tzset();
    // Local 15:20 at +03:00 is 12:20Z, twenty minutes after the device clock.
    registry.LoadCountDownSOList({{1, "2031-06-01T15:20:00"}});
    EXPECT_NEAR(hour->KalanZamanTotalSeconds(), 1200, 1e-6);
    EXPECT_EQ(hour->endTimeString, "2031-06-01T12:20:00Z");
    // Five hours west of UTC, as the signs in Etc names are reversed. Read as local time here,
    // 15:20 would be 20:20Z, eight hours late.
    setenv("TZ", "Etc/GMT+5", 1);
    tzset();
    const auto saved = registry.SaveCountDownSOList();
    CountDownManagerSO again;
    CountDownSO& copy = again.Register([] {
        auto cd = std::make_unique<CountDownSO>("copy");
        cd->id = 1;
        cd->eklenecekSaniye = 3600;
        return cd;
    }());
    again.LoadCountDownSOList(saved);
    EXPECT_NEAR(copy.KalanZamanTotalSeconds(), 1200, 1e-6) << "another zone, the same wait";
    // An unset TZ is not the same as an empty one, so it is unset again. The checks above are
    // EXPECTs, which go on after a failure; an ASSERT would return before this point and leave the
    // zone changed.
    if (old)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
