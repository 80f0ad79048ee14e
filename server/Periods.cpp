/*
 * Turns Unix seconds into board keys, and a period a client asks for into one of those keys. Times
 * are floored to a UTC day, which DayKey and WeekKey then print; ResolvePeriod uses PeriodKey for
 * the current periods and checks full keys against the calendar. It reads those keys by position,
 * so a change of format must be made on both sides.
 */
#include "server/Periods.h"

#include <chrono>
#include <cstdio>

namespace server {
namespace {

using namespace std::chrono;

std::string DayKey(sys_days d) {
    const year_month_day ymd{d};
    char text[32];
    std::snprintf(text, sizeof text, "day:%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

std::string WeekKey(sys_days d) {
    // The ISO week belongs to the year of its Thursday.
    const weekday wd{d};
    const int fromMonday = static_cast<int>(wd.iso_encoding()) - 1;
    // Moves to the Thursday of the same Monday-based week. Friday 2027-01-01 gives 2026-12-31, 364
    // days after 1 January 2026: 364 / 7 + 1 = 53, so week:2026-W53.
    const sys_days thursday = d - days{fromMonday} + days{3};
    const year y = year_month_day{thursday}.year();
    const sys_days januaryFirst = sys_days{y / January / 1};
    const int week = static_cast<int>((thursday - januaryFirst).count()) / 7 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "week:%04d-W%02d", static_cast<int>(y), week);
    return text;
}

sys_days DayOf(std::int64_t unixSeconds) {
    // floor rounds down before 1970 too: -1 falls on 1969-12-31, where a truncating cast would
    // give 1970-01-01.
    return floor<days>(sys_seconds{seconds{unixSeconds}});
}

bool Digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Checks nothing itself: callers pass digits that Digits has accepted or WeekKey has printed, four
// at most, so the int cannot overflow.
int Number(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::string PeriodKey(Period period, std::int64_t unixSeconds) {
    switch (period) {
        case Period::AllTime:
            return "all";
        case Period::Day:
            return DayKey(DayOf(unixSeconds));
        case Period::Week:
            return WeekKey(DayOf(unixSeconds));
    }
    return "all";
}

std::array<std::string, 3> PeriodKeys(std::int64_t unixSeconds) {
    return {PeriodKey(Period::AllTime, unixSeconds), PeriodKey(Period::Day, unixSeconds),
            PeriodKey(Period::Week, unixSeconds)};
}

std::optional<std::string> ResolvePeriod(std::string_view asked, std::int64_t nowSeconds) {
    if (asked.empty() || asked == "all") return std::string("all");
    if (asked == "day") return PeriodKey(Period::Day, nowSeconds);
    if (asked == "week") return PeriodKey(Period::Week, nowSeconds);
    // A past period: its key must be one this server makes, so a lookup can only ever name a
    // real board.
    if (asked.size() == 14 && asked.substr(0, 4) == "day:" && asked[8] == '-' && asked[11] == '-' &&
        Digits(asked.substr(4, 4)) && Digits(asked.substr(9, 2)) && Digits(asked.substr(12, 2))) {
        const year_month_day ymd{year{Number(asked.substr(4, 4))},
                                 month{static_cast<unsigned>(Number(asked.substr(9, 2)))},
                                 day{static_cast<unsigned>(Number(asked.substr(12, 2)))}};
        // Refuses dates that have the form but do not exist, such as day:2027-02-30. Future dates
        // pass, as nowSeconds is not consulted here.
        if (ymd.ok()) return std::string(asked);
        return std::nullopt;
    }
    if (asked.size() == 13 && asked.substr(0, 5) == "week:" && asked.substr(9, 2) == "-W" &&
        Digits(asked.substr(5, 4)) && Digits(asked.substr(11, 2))) {
        const int y = Number(asked.substr(5, 4)), w = Number(asked.substr(11, 2));
        // A year has 53 ISO weeks when its last week's Thursday is still in it (28 December
        // is always in the last week).
        const std::string last = WeekKey(sys_days{year{y} / December / 28});
        // Positions 11 and 12 hold the week digits. For 2027 the key is week:2027-W52, so W53 is
        // refused, while 2026 allows it.
        const int weeks = Number(std::string_view(last).substr(11, 2));
        if (w >= 1 && w <= weeks) return std::string(asked);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace server
