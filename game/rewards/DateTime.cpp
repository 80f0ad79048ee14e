/*
 * Turns calendar fields, device-local wall times and saved text into one count of microseconds and
 * back, and formats durations for display. Reading starts in ParseEndTimeText, which settles the
 * order of the date parts and hands them, with the cursor behind the date, to DateAndTime for the
 * clock, the offset and the conversion. Whatever cannot be read comes back as nullopt. A parsed
 * instant must also pass EndTimeText's range test before it is returned, so a time that was read
 * can be written again.
 */
#include "game/rewards/DateTime.h"

#include <cctype>
#include <cerrno>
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

// Splits the count into whole days and the rest of the day: 90,061,000,000 µs is day 1 with 3,661
// s left, so 0001-01-02 01:01:01. The fraction of a second is dropped.
Civil ToCivil(DateTime t) {
    std::int64_t dayCount = t.us / kUsPerDay;
    std::int64_t rest = t.us % kUsPerDay;
    // Division truncates toward zero, so an instant before year 1 leaves a negative rest.
    // Borrowing a day keeps the clock fields in range: −1 µs becomes day −1 at 23:59:59.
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

    void Spaces() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Trailing spaces are skipped first, so they never make a text invalid.
    bool End() {
        Spaces();
        return i == s.size();
    }
    // Moves on only when the character matches, so a caller can try one separator and then another
    // at the same place.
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
        // A digit still waiting after maxDigits refuses the whole number: "123" read with two
        // digits is nullopt, not 12 with a stray 3. The cursor has moved by then, so callers give
        // up instead of trying again.
        if (n == 0 || (i < s.size() && s[i] >= '0' && s[i] <= '9')) return std::nullopt;
        return v;
    }
};

// "H:mm:ss" with an optional AM/PM (upper or lower case) after a space, then, where `zoned`,
// an optional UTC offset; the end of the text must follow. A time without an offset is the
// device's local wall time.
std::optional<DateTime> DateAndTime(int y, int mo, int d, Reader& r, bool zoned) {
    r.Spaces();
    const auto h = r.Number(2);
    if (!h || !r.Char(':')) return std::nullopt;
    const auto mi = r.Number(2);
    if (!mi || !r.Char(':')) return std::nullopt;
    const auto sec = r.Number(2);
    if (!sec) return std::nullopt;
    int hour = *h;
    std::optional<UtcOffset> offset;
    // The offset has to touch the seconds. In "21:07:09 +03:00" the space hides it, and the unread
    // rest then fails the End test below.
    if (zoned) offset = ParseUtcOffset(r.s.substr(r.i));
    if (offset) {
        r.i += offset->length;
    } else {
        r.Spaces();
        if (r.i + 2 <= r.s.size()) {
            const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(r.s[r.i])));
            const char m =
                static_cast<char>(std::toupper(static_cast<unsigned char>(r.s[r.i + 1])));
            if ((a == 'A' || a == 'P') && m == 'M') {
                // On a 12-hour clock 12 stands for 0, hence the remainder: 12 AM gives 0, 12 PM
                // gives 12 and 9 PM gives 21. Hours 0 and 13 with a marker are refused.
                if (hour < 1 || hour > 12) return std::nullopt;
                hour = hour % 12 + (a == 'P' ? 12 : 0);
                r.i += 2;
            }
        }
    }
    if (!r.End()) return std::nullopt;
    const std::optional<DateTime> wall = DateTime::FromCivil(y, mo, d, hour, *mi, *sec);
    if (!wall) return std::nullopt;
    if (!offset) return DateTime::FromDeviceLocal(*wall);
    // The offset counts seconds east of UTC, so it is taken away: 21:07:09+03:00 is 18:07:09 UTC.
    const DateTime t = wall->PlusSeconds(-offset->seconds);
    // The shift can leave the writable years even when the fields were valid:
    // 0001-01-01T00:00:00+01:00 falls before year 1.
    if (!EndTimeText(t)) return std::nullopt;
    return t;
}

bool DayFirstLocale() {
    try {
        const std::locale loc("");
        // Only a day-month-year order counts as day first; year-first orders and an unknown order
        // fall to month first.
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
    // ok() knows month lengths and leap years, so 30 February is refused. So is second 60: leap
    // seconds have no place on this time line.
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::int64_t dayCount = sys_days{ymd}.time_since_epoch().count() + kEpochDays;
    return DateTime{dayCount * kUsPerDay +
                    (std::int64_t{hour} * 3600 + minute * 60 + second) * kUsPerSecond};
}

// The system clock counts from 1970, so the days before it are added to reach this type's zero.
DateTime DateTime::DeviceNow() {
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime{kEpochDays * kUsPerDay + micros};
}

// The fields are taken out as if UTC and given to mktime, which reads them as local time. On a
// device three hours east of UTC, 21:07:09 comes back as 18:07:09.
std::optional<DateTime> DateTime::FromDeviceLocal(DateTime wall) {
    const Civil c = ToCivil(wall);
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    local.tm_isdst = -1;  // the zone's own rule for that date decides
    // mktime returns −1 on failure but also for the last second before 1970. Clearing errno first
    // lets the test below tell the two apart.
    errno = 0;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    // mktime works in whole seconds, so the fraction is set aside and added back. It is made
    // non-negative to match ToCivil, which rounds down.
    std::int64_t fraction = wall.us % kUsPerSecond;
    if (fraction < 0) fraction += kUsPerSecond;
    const DateTime instant{(kEpochDays * 86400 + static_cast<std::int64_t>(t)) * kUsPerSecond +
                           fraction};
    if (!EndTimeText(instant)) return std::nullopt;
    return instant;
}

int DateTime::Year() const {
    return ToCivil(*this).year;
}

std::optional<std::string> EndTimeText(DateTime t) {
    // Year 1 to 9999: the four digits of the form. Outside, the text would not read back.
    static const std::int64_t kLast = DateTime::FromCivil(9999, 12, 31, 23, 59, 59)->us;
    // Also the range test for the parsers. kLast is the start of the last second, so one second is
    // added to admit the whole of it; any fraction is cut from the text.
    if (t.us < 0 || t.us >= kLast + DateTime::kUsPerSecond) return std::nullopt;
    const Civil c = ToCivil(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return std::string(buf);
}

// Reads only the front of the text and leaves the rest to the caller, which advances by `length`.
// "+05:30" gives 19800 and 6, "-0330" gives −12600 and 5, "+03" gives 10800 and 3.
std::optional<UtcOffset> ParseUtcOffset(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s[0] == 'Z' || s[0] == 'z') return UtcOffset{0, 1};
    if (s[0] != '+' && s[0] != '-') return std::nullopt;
    auto digit = [&s](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    if (!digit(1) || !digit(2)) return std::nullopt;
    const int hours = (s[1] - '0') * 10 + (s[2] - '0');
    int minutes = 0;
    std::size_t length = 3;
    // Where the minutes would begin, after the colon if there is one. With a single digit there,
    // as in "+035", only the hours are taken and the 5 is left over.
    const std::size_t m = s.size() > 3 && s[3] == ':' ? 4 : 3;
    if (digit(m) && digit(m + 1)) {
        minutes = (s[m] - '0') * 10 + (s[m + 1] - '0');
        length = m + 2;
    } else if (m == 4) {
        return std::nullopt;  // "+03:" without minutes
    }
    if (hours > 18 || minutes > 59) return std::nullopt;
    const int seconds = (hours * 3600 + minutes * 60) * (s[0] == '-' ? -1 : 1);
    return UtcOffset{seconds, length};
}

std::optional<DateTime> ParseEndTimeText(std::string_view text) {
    Reader r{text};
    r.Spaces();
    const std::size_t start = r.i;
    const auto a = r.Number(4);
    if (!a) return std::nullopt;
    // Four digits and a dash mean the year comes first. The width is measured from `start` because
    // leading spaces were skipped.
    if (r.i - start == 4 && r.Char('-')) {  // yyyy-MM-dd[T ]HH:mm:ss
        const auto mo = r.Number(2);
        if (!mo || !r.Char('-')) return std::nullopt;
        const auto d = r.Number(2);
        if (!d) return std::nullopt;
        if (!r.Char('T') && !r.Char(' ')) return std::nullopt;
        return DateAndTime(*a, *mo, *d, r, true);
    }
    const char sep = r.i < text.size() ? text[r.i] : '\0';
    if (sep != '.' && sep != '/') return std::nullopt;
    ++r.i;
    const auto b = r.Number(2);
    // The second separator must equal the first, so "3/5.2026" is refused.
    if (!b || !r.Char(sep)) return std::nullopt;
    const auto y = r.Number(4);
    if (!y) return std::nullopt;
    const std::size_t afterDate = r.i;
    if (sep == '.') return DateAndTime(*y, *b, *a, r, false);  // day.month.year
    // A 12-hour clock is the month-first writer's; otherwise a part above 12 decides, and the
    // locale's day order decides what stays ambiguous.
    bool dayFirst;
    // Any M in the rest is taken for AM or PM. A text with some other M gains nothing by it, since
    // DateAndTime then refuses the leftover letters.
    const bool twelveHour = [&] {
        const std::string_view rest = text.substr(afterDate);
        return rest.find('M') != std::string_view::npos || rest.find('m') != std::string_view::npos;
    }();
    // "3/5/2026 9:07:09 PM" is 5 March and "25/3/2026 21:07:09" is 25 March on every device;
    // "05/03/2026 21:07:09" depends on the locale.
    if (twelveHour)
        dayFirst = false;
    else if (*a > 12)
        dayFirst = true;
    else if (*b > 12)
        dayFirst = false;
    else
        dayFirst = DayFirstLocale();
    return dayFirst ? DateAndTime(*y, *b, *a, r, false) : DateAndTime(*y, *a, *b, r, false);
}

int FormatDuration(double seconds, TimerType type, char* out, int capacity) {
    // A negative duration, and NaN too, fails the comparison and shows as zero. 3725.9 s gives
    // "01:02:05" as SaatTimer and "02:05" as DakikaTimer.
    std::int64_t s = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : 0;
    const int sec = static_cast<int>(s % 60);
    const int min = static_cast<int>(s / 60 % 60);
    const int hour = static_cast<int>(s / 3600 % 24);
    const int n =
        type == TimerType::SaatTimer
            ? std::snprintf(out, static_cast<std::size_t>(capacity), "%02d:%02d:%02d", hour, min,
                            sec)
            : std::snprintf(out, static_cast<std::size_t>(capacity), "%02d:%02d", min, sec);
    // snprintf reports the length it wanted, not what fitted, so a cut text is reported as
    // capacity − 1. `capacity` must be at least 1.
    return n < capacity ? n : capacity - 1;
}

}  // namespace Kivra
