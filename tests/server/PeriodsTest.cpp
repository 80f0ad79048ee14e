#include <gtest/gtest.h>

#include <chrono>

#include "server/Periods.h"

namespace {

std::int64_t At(int y, unsigned m, unsigned d, int hour = 12) {
    using namespace std::chrono;
    const sys_days date{year{y} / month{m} / day{d}};
    return (sys_seconds{date} + hours{hour}).time_since_epoch().count();
}

// Days and ISO weeks at the turns where a wrong rule shows: week 1 starting in the year before,
// week 53, the last second of a UTC day.
TEST(Periods, KeysOfDaysAndIsoWeeks) {
    struct Case {
        std::int64_t at;
        const char* day;
        const char* week;
    };
    const Case cases[] = {
        {At(2027, 1, 4), "day:2027-01-04", "week:2027-W01"},    // a Monday
        {At(2027, 1, 3), "day:2027-01-03", "week:2026-W53"},    // Sunday: 2026 has 53 weeks
        {At(2026, 1, 1), "day:2026-01-01", "week:2026-W01"},    // Thursday
        {At(2024, 12, 30), "day:2024-12-30", "week:2025-W01"},  // Monday of next year's week 1
        {At(2021, 1, 3), "day:2021-01-03", "week:2020-W53"},
        {At(2024, 2, 29), "day:2024-02-29", "week:2024-W09"},
        {At(2027, 1, 4, 0) - 1, "day:2027-01-03", "week:2026-W53"},  // 23:59:59 UTC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const auto keys = server::PeriodKeys(c.at);
        EXPECT_EQ(keys[0], "all");
        EXPECT_EQ(keys[1], c.day);
        EXPECT_EQ(keys[2], c.week);
    }
}

TEST(Periods, ResolvesNamesAndChecksPastKeys) {
    const std::int64_t now = At(2027, 1, 4);
    EXPECT_EQ(server::ResolvePeriod("", now), "all");
    EXPECT_EQ(server::ResolvePeriod("all", now), "all");
    EXPECT_EQ(server::ResolvePeriod("day", now), "day:2027-01-04");
    EXPECT_EQ(server::ResolvePeriod("week", now), "week:2027-W01");
    EXPECT_EQ(server::ResolvePeriod("day:2026-12-31", now), "day:2026-12-31");
    EXPECT_EQ(server::ResolvePeriod("week:2026-W53", now), "week:2026-W53");
    for (const char* bad : {"day:2027-02-30", "day:2027-13-01", "week:2027-W53", "week:2027-W00",
                            "day:27-01-01", "month", "day:2027-01-04' OR 1=1", "week:2027-w01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(server::ResolvePeriod(bad, now));
    }
}

}  // namespace
