#include "engine/i18n/Plural.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, kPluralCategoryCount> kNames = {"zero", "one",  "two",
                                                                       "few",  "many", "other"};

// "pt-BR" -> "pt", "zh-Hans" -> "zh": the rules of the languages here do not depend on the rest.
std::string_view BaseLanguage(std::string_view code) {
    const std::size_t cut = code.find_first_of("-_");
    return cut == std::string_view::npos ? code : code.substr(0, cut);
}

// Spanish, French and Portuguese give exact millions (1 000 000, 2 000 000...) their own form
// ("de millones"), which only compact writing ever uses with an integer.
bool IsWholeMillions(unsigned long long i) {
    return i != 0 && i % 1000000 == 0;
}

}  // namespace

std::string_view PluralCategoryName(PluralCategory c) {
    return kNames[static_cast<std::size_t>(c)];
}

std::optional<PluralCategory> PluralCategoryNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PluralCategory>(i);
    return std::nullopt;
}

PluralCategory PluralOf(std::string_view code, long long n) {
    using P = PluralCategory;
    const std::string_view lang = BaseLanguage(code);
    const unsigned long long i =
        n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    if (lang == "en" || lang == "de" || lang == "tr") return i == 1 ? P::One : P::Other;
    if (lang == "es") return i == 1 ? P::One : IsWholeMillions(i) ? P::Many : P::Other;
    if (lang == "fr" || lang == "pt")
        return i <= 1 ? P::One : IsWholeMillions(i) ? P::Many : P::Other;
    if (lang == "ru") {
        const unsigned long long d = i % 10, h = i % 100;
        if (d == 1 && h != 11) return P::One;
        if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return P::Few;
        return P::Many;
    }
    if (lang == "ar") {
        const unsigned long long h = i % 100;
        if (i == 0) return P::Zero;
        if (i == 1) return P::One;
        if (i == 2) return P::Two;
        if (h >= 3 && h <= 10) return P::Few;
        if (h >= 11) return P::Many;
        return P::Other;
    }
    // Japanese, Chinese and every language without a rule here: one form for every number.
    return P::Other;
}

std::vector<PluralCategory> PluralCategories(std::string_view code) {
    using P = PluralCategory;
    const std::string_view lang = BaseLanguage(code);
    if (lang == "en" || lang == "de" || lang == "tr") return {P::One, P::Other};
    if (lang == "es" || lang == "fr" || lang == "pt") return {P::One, P::Many, P::Other};
    if (lang == "ru") return {P::One, P::Few, P::Many, P::Other};
    if (lang == "ar") return {P::Zero, P::One, P::Two, P::Few, P::Many, P::Other};
    return {P::Other};
}

}  // namespace engine
