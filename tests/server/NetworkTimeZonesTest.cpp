// The game's clock against the board server's time in the zones players live in: before the
// answer it runs on the device clock, after it on the server's, and the hand-over moves it by
// no more than the time the request took, whatever the device's zone. Both clocks are real;
// only TZ changes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "game/rewards/WorldTimeAPI.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/TimeZone.h"

namespace {

using Kivra::DateTime;
using Kivra::WorldTimeAPI;

TEST(NetworkTimeZones, TheServersAnswerTakesOverFromTheDeviceClockWithoutAJump) {
    testutil::TempFolder data;
    servertest::RunningServer server(servertest::TestDef(data.path()));
    // Etc/GMT-3 is three hours east of UTC, Etc/GMT+8 eight hours west.
    for (const char* tz : {"UTC", "Etc/GMT-3", "Etc/GMT+8"}) {
        SCOPED_TRACE(tz);
        testutil::TimeZone zone(tz);
        engine::App app{engine::AppOptions{.headless = true}};
        WorldTimeAPI::SetClocks(nullptr, nullptr);
        WorldTimeAPI::Configure({.host = "127.0.0.1:" + std::to_string(server.port()),
                                 .connectTimeoutMs = 2000,
                                 .totalTimeoutMs = 5000});
        const auto asked = std::chrono::steady_clock::now();
        const DateTime before = WorldTimeAPI::GetCurrentDateTime();
        EXPECT_NEAR(before.SecondsSince(DateTime::DeviceNow()), 0, 1)
            << "until the answer, the device clock";
        const engine::RoutineHandle ask =
            app.routines().Start(WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        for (int i = 0; i < 2500 && app.routines().IsRunning(ask); ++i) {
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(app.routines().IsRunning(ask)) << "the server never answered";
        ASSERT_TRUE(WorldTimeAPI::IsTimeLoaded());
        EXPECT_EQ(WorldTimeAPI::Durum(), WorldTimeAPI::Saat::Ag);
        const DateTime after = WorldTimeAPI::GetCurrentDateTime();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
        // The server's clock is this machine's: the instant goes on as if nothing happened.
        EXPECT_GE(after.SecondsSince(before), -0.5);
        EXPECT_LE(after.SecondsSince(before), took + 0.5);
        EXPECT_NEAR(after.SecondsSince(DateTime::DeviceNow()), 0, 1);
    }
    WorldTimeAPI::Configure({});
}

}  // namespace
