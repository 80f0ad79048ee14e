// A plain wall-clock date-time without a time zone (the device's local time, or the network's
// wall time of the player's region), the text forms countdown end times are saved in, and
// durations in the two display formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kivra {

/// Microseconds since 0001-01-01 00:00:00. The zero value (the earliest) means "not set".
struct DateTime {
    std::int64_t us = 0;

    static constexpr std::int64_t kUsPerSecond = 1'000'000;

    bool IsZero() const { return us == 0; }
    /// Fields as written on a calendar; out-of-range fields give nullopt.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    /// The device's local time now.
    static DateTime DeviceLocalNow();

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

/// The saved form of an end time: "2026-03-05T21:07:09" (whole seconds, no zone), the same on
/// every device and in every locale.
std::string EndTimeText(DateTime t);

/// Reads an end time: the fixed form above (a space for the 'T' too), or the general
/// date-and-time forms that locale-dependent writers produced ("3/5/2026 9:07:09 PM",
/// "05.03.2026 21:07:09", "05/03/2026 21:07:09"; an all-numeric slashed date is read in the
/// day order of the process's locale). nullopt when it is none of them.
std::optional<DateTime> ParseEndTimeText(std::string_view text);

/// Display formats of a duration: `SaatTimer` "hh:mm:ss" (hours 0..23, whole days not shown)
/// and `DakikaTimer` "mm:ss" (minutes 0..59, hours not shown); whole seconds, fraction cut off,
/// negative durations shown as zero. Writes into `out` (at least 9 bytes) and returns the
/// length, so a once-a-second label update allocates nothing.
enum class TimerType : std::int32_t { SaatTimer = 0, DakikaTimer = 1 };
int FormatDuration(double seconds, TimerType type, char* out, int capacity);

}  // namespace Kivra
