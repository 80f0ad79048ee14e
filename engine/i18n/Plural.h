// Plural categories of the display languages: which form of a text goes with a count.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// The categories of Unicode's plural rules, in their usual order.
enum class PluralCategory : std::uint8_t { Zero, One, Two, Few, Many, Other };
inline constexpr int kPluralCategoryCount = 6;

/// "zero", "one", ... "other".
std::string_view PluralCategoryName(PluralCategory c);
/// The category named name, or nothing for a name that is none of the six.
std::optional<PluralCategory> PluralCategoryNamed(std::string_view name);

/// The category of the whole number n in language code ("ru", "pt-BR", "zh-Hans"; the region
/// and script are ignored), by the integer rules of Unicode's plural data. A language the
/// table does not know counts everything as Other. Negative numbers take their absolute value.
PluralCategory PluralOf(std::string_view code, long long n);

/// The categories a text of that language needs, in order, always ending with Other: the form
/// used for a count with no form of its own. Russian's Other is the form of fractions, which
/// no whole number reaches.
std::vector<PluralCategory> PluralCategories(std::string_view code);

}  // namespace engine
