// An instant on the UTC time line (the game's clock and every countdown end time), the text
// forms end times are saved in, and durations in the two display formats. The time line is UTC
// so that a change of the device's zone, or a network answer from another zone, is no change
// of time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kivra {

/// Microseconds since 0001-01-01 00:00:00 UTC. The zero value (the earliest) means "not set".
struct DateTime {
    std::int64_t us = 0;

    static constexpr std::int64_t kUsPerSecond = 1'000'000;

    bool IsZero() const { return us == 0; }
    /// Fields as written on a calendar (UTC); out-of-range fields give nullopt.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    /// The device clock now (its zone plays no part).
    static DateTime DeviceNow();
    /// The instant at which the device's zone shows the wall time `wall` (read as if UTC); for
    /// texts written without a zone. A wall time that the zone skips (a spring-forward hour) is
    /// taken as the platform takes it. nullopt when the result is not a year 1..9999.
    static std::optional<DateTime> FromDeviceLocal(DateTime wall);
    /// The calendar year (UTC).
    int Year() const;

    DateTime PlusSeconds(double s) const {
        return {us + static_cast<std::int64_t>(s * static_cast<double>(kUsPerSecond))};
    }
    /// this − other in seconds, with the fraction.
    double SecondsSince(DateTime other) const {
        return static_cast<double>(us - other.us) / static_cast<double>(kUsPerSecond);
    }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

/// The saved form of an end time: "2026-03-05T21:07:09Z" (UTC, whole seconds), the same on
/// every device, in every zone and every locale. nullopt for an instant that form cannot hold
/// (before year 1 or after 9999): such a time is never saved, since it would not read back.
std::optional<std::string> EndTimeText(DateTime t);

/// Reads an end time: the saved form above, the same with a "+hh:mm"/"-hh:mm" offset, or a
/// form without a zone that earlier versions wrote: "2026-03-05T21:07:09" (or with a space) and
/// the general date-and-time forms of locale-dependent writers ("3/5/2026 9:07:09 PM",
/// "05.03.2026 21:07:09", "05/03/2026 21:07:09"; an all-numeric slashed date is read in the day
/// order of the process's locale). A text without a zone is the device's local wall time and is
/// converted with the device's zone. nullopt when it is none of them.
std::optional<DateTime> ParseEndTimeText(std::string_view text);

/// Reads a UTC offset at the start of `text`: "Z", "+hh:mm", "-hh:mm", "+hhmm" or "+hh" (up to
/// 18 hours); its seconds east of UTC and the length read, or nullopt when there is none.
struct UtcOffset {
    int seconds;
    std::size_t length;
};
std::optional<UtcOffset> ParseUtcOffset(std::string_view text);

/// Display formats of a duration: `SaatTimer` "hh:mm:ss" (hours 0..23, whole days not shown)
/// and `DakikaTimer` "mm:ss" (minutes 0..59, hours not shown); whole seconds, fraction cut off,
/// negative durations shown as zero. Writes into `out` (at least 9 bytes) and returns the
/// length, so a once-a-second label update allocates nothing.
enum class TimerType : std::int32_t { SaatTimer = 0, DakikaTimer = 1 };
int FormatDuration(double seconds, TimerType type, char* out, int capacity);

}  // namespace Kivra
