/*
 * Converts between a microsecond count since year 1 and calendar fields, and reads and writes end
 * times as text. Parsing picks the date's field order from its separators, then hands the fields
 * to DateAndTime for the clock part, and FromCivil has the last word on ranges. Text that doesn't
 * fit gives nullopt rather than a guess. Writing uses one fixed form that the parser reads back,
 * and durations are formatted into the caller's buffer.
 */
#include "game/rewards/DateTime.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <locale>

namespace Kivra {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;
constexpr std::int64_t kUsPerDay = 86400LL * DateTime::kUsPerSecond;

struct Civil {
    int year, month, day, hour, minute, second;
};

// Splits the count into whole days and a remainder within the day; fractions of a second are
// dropped.
Civil ToCivil(DateTime t) {
    std::int64_t dayCount = t.us / kUsPerDay;
    std::int64_t rest = t.us % kUsPerDay;
    // Division rounds toward zero, so times before year 1 need a borrow: -1 microsecond becomes
    // day -1 with 23:59:59 left, not day 0 with a negative clock.
    if (rest < 0) {
        rest += kUsPerDay;
        --dayCount;
    }
    const year_month_day ymd{sys_days{std::chrono::days{dayCount - kEpochDays}}};
    const std::int64_t secs = rest / DateTime::kUsPerSecond;
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(secs / 3600),
            static_cast<int>(secs / 60 % 60),
            static_cast<int>(secs % 60)};
}

// A small cursor over the text: numbers, separators and words.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    // Skips spaces only; tabs and line breaks make the text unreadable to the parser.
    void Spaces() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    bool End() {
        Spaces();
        return i == s.size();
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    /// 1..maxDigits digits.
    std::optional<int> Number(int maxDigits) {
        int v = 0, n = 0;
        while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i] - '0');
            ++i, ++n;
        }
        // A digit left over after maxDigits is refused rather than split, so "123" read with a
        // limit of 2 fails instead of giving 12. With limits of 2 and 4 the value can't overflow.
        if (n == 0 || (i < s.size() && s[i] >= '0' && s[i] <= '9')) return std::nullopt;
        return v;
    }
};

// "H:mm:ss" with an optional AM/PM (upper or lower case) after a space.
std::optional<DateTime> DateAndTime(int y, int mo, int d, Reader& r) {
    // The clock part must use up the whole text, so anything but spaces after it makes the result
    // nullopt.
    r.Spaces();
    const auto h = r.Number(2);
    if (!h || !r.Char(':')) return std::nullopt;
    const auto mi = r.Number(2);
    if (!mi || !r.Char(':')) return std::nullopt;
    const auto sec = r.Number(2);
    if (!sec) return std::nullopt;
    int hour = *h;
    r.Spaces();
    // Both letters must be there before they are read.
    if (r.i + 2 <= r.s.size()) {
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(r.s[r.i])));
        const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(r.s[r.i + 1])));
        if ((a == 'A' || a == 'P') && m == 'M') {
            if (hour < 1 || hour > 12) return std::nullopt;
            // 12 wraps to 0 before the PM offset: 12 AM is 0, 12 PM is 12 and 9 PM is 21. An hour
            // of 0 or 13 with a marker was refused above.
            hour = hour % 12 + (a == 'P' ? 12 : 0);
            r.i += 2;
        }
    }
    if (!r.End()) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, hour, *mi, *sec);
}

// Asks the environment's locale, not the program's global one. An order other than day-month-year,
// or none, counts as month first.
bool DayFirstLocale() {
    try {
        const std::locale loc("");
        return std::use_facet<std::time_get<char>>(loc).date_order() == std::time_base::dmy;
    } catch (const std::exception&) {
        return false;  // no usable locale: the invariant month-first order
    }
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    const year_month_day ymd{std::chrono::year{year},
                             std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows month lengths and leap years, so 31 April is refused. Second 60 is refused too,
    // which DeviceLocalNow has to allow for.
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // sys_days counts from 1970, so the offset moves the origin to 0001-01-01, whose midnight
    // becomes 0.
    const std::int64_t dayCount = sys_days{ymd}.time_since_epoch().count() + kEpochDays;
    return DateTime{dayCount * kUsPerDay +
                    (std::int64_t{hour} * 3600 + minute * 60 + second) * kUsPerSecond};
}

DateTime DateTime::DeviceLocalNow() {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm holds whole seconds only, so the fraction comes from the clock reading itself.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % kUsPerSecond;
    const std::optional<DateTime> d =
        FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    return d ? DateTime{d->us + (micros < 0 ? 0 : micros)} : DateTime{};
}

std::string EndTimeText(DateTime t) {
    const Civil c = ToCivil(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

std::optional<DateTime> ParseEndTimeText(std::string_view text) {
    Reader r{text};
    r.Spaces();
    const std::size_t start = r.i;
    const auto a = r.Number(4);
    if (!a) return std::nullopt;
    // Four digits and a dash select the fixed form. Anything else falls through to the dotted and
    // slashed dates.
    if (r.i - start == 4 && r.Char('-')) {  // yyyy-MM-dd[T ]HH:mm:ss
        const auto mo = r.Number(2);
        if (!mo || !r.Char('-')) return std::nullopt;
        const auto d = r.Number(2);
        if (!d) return std::nullopt;
        if (!r.Char('T') && !r.Char(' ')) return std::nullopt;
        return DateAndTime(*a, *mo, *d, r);
    }
    const char sep = r.i < text.size() ? text[r.i] : '\0';
    if (sep != '.' && sep != '/') return std::nullopt;
    ++r.i;
    const auto b = r.Number(2);
    // The second separator must equal the first, so "05.03/2026" is refused.
    if (!b || !r.Char(sep)) return std::nullopt;
    const auto y = r.Number(4);
    if (!y) return std::nullopt;
    const std::size_t afterDate = r.i;
    if (sep == '.') return DateAndTime(*y, *b, *a, r);  // day.month.year
    // A 12-hour clock is the month-first writer's; otherwise a part above 12 decides, and the
    // locale's day order decides what stays ambiguous.
    bool dayFirst;
    // Only the text after the year is searched. "3/5/2026 9:07:09 PM" is therefore 5 March, while
    // "25/12/2026 10:00:00" has no marker and its 25 can only be a day.
    const bool twelveHour = [&] {
        const std::string_view rest = text.substr(afterDate);
        return rest.find('M') != std::string_view::npos || rest.find('m') != std::string_view::npos;
    }();
    if (twelveHour)
        dayFirst = false;
    else if (*a > 12)
        dayFirst = true;
    else if (*b > 12)
        dayFirst = false;
    else
        dayFirst = DayFirstLocale();
    return dayFirst ? DateAndTime(*y, *b, *a, r) : DateAndTime(*y, *a, *b, r);
}

int FormatDuration(double seconds, TimerType type, char* out, int capacity) {
    // Zero, negative and NaN inputs all fail the comparison and become 0.
    std::int64_t s = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : 0;
    const int sec = static_cast<int>(s % 60);
    const int min = static_cast<int>(s / 60 % 60);
    // Whole days fall away: 90000 seconds, or 25 hours, shows as "01:00:00". 3725.9 seconds shows
    // as "01:02:05", or "02:05" in the minute format.
    const int hour = static_cast<int>(s / 3600 % 24);
    const int n =
        type == TimerType::SaatTimer
            ? std::snprintf(out, static_cast<std::size_t>(capacity), "%02d:%02d:%02d", hour, min,
                            sec)
            : std::snprintf(out, static_cast<std::size_t>(capacity), "%02d:%02d", min, sec);
    // snprintf returns the length it wanted to write, so a cut-off text is reported as the
    // capacity - 1 characters that fit.
    return n < capacity ? n : capacity - 1;
}

}  // namespace Kivra
