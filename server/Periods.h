// The periods a board is kept for. Every score is recorded under the all-time key and under
// the keys of its UTC day and ISO week, so a new day or week starts an empty board and deletes
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class Period { AllTime, Day, Week };

/// "all", "day:2027-01-04" (the UTC date), "week:2026-W53" (the ISO 8601 week-numbering year
/// and week, weeks starting on Monday, UTC).
std::string PeriodKey(Period period, std::int64_t unixSeconds);
/// The three keys a score made at `unixSeconds` is recorded under, all-time first.
std::array<std::string, 3> PeriodKeys(std::int64_t unixSeconds);

/// A period as a client names it: "all", "day" or "week" (the current one at `nowSeconds`),
/// or a full key of a past one ("day:2027-01-03", "week:2027-W01"), checked for form. nullopt
/// for anything else.
std::optional<std::string> ResolvePeriod(std::string_view asked, std::int64_t nowSeconds);

}  // namespace server
