/*
 * Checks the plural rules: which category a count takes in a language, which categories a language
 * lists, and how category names are read back. The first test pins single counts by hand. The
 * second runs PluralOf over many counts and compares what it reached with PluralCategories, so the
 * two functions cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/i18n/Plural.h"

namespace engine {
namespace {

using P = PluralCategory;

// Every category each language has, with numbers at the edges of its rule.
TEST(PluralOf, GivesEachLanguageItsCategoriesAtTheEdgesOfItsRules) {
    struct Case {
        const char* code;
        long long n;
        PluralCategory expected;
    };
    // The edges show what each rule looks at. Russian goes by the last digit, but endings 11 to 14
    // come first: 21 is One while 11 and 111 are Many. Arabic goes by the last two digits, so 103
    // is Few and 102 is Other. Spanish has Many for whole millions, not for 1000001. A negative
    // count is treated like its positive one, and an unknown language gives Other.
    const Case cases[] = {
        {"en", 1, P::One},           {"en", 0, P::Other},      {"en", 2, P::Other},
        {"en", 11, P::Other},        {"de", 1, P::One},        {"de", 21, P::Other},
        {"tr", 1, P::One},           {"tr", 5, P::Other},      {"es", 1, P::One},
        {"es", 0, P::Other},         {"es", 1000000, P::Many}, {"es", 2000000, P::Many},
        {"es", 1000001, P::Other},   {"es", 1000, P::Other},   {"fr", 0, P::One},
        {"fr", 1, P::One},           {"fr", 2, P::Other},      {"fr", 1000000, P::Many},
        {"pt-BR", 0, P::One},        {"pt-BR", 1, P::One},     {"pt-BR", 2, P::Other},
        {"pt-BR", 3000000, P::Many}, {"ru", 1, P::One},        {"ru", 21, P::One},
        {"ru", 101, P::One},         {"ru", 11, P::Many},      {"ru", 111, P::Many},
        {"ru", 2, P::Few},           {"ru", 4, P::Few},        {"ru", 22, P::Few},
        {"ru", 12, P::Many},         {"ru", 14, P::Many},      {"ru", 5, P::Many},
        {"ru", 0, P::Many},          {"ru", 20, P::Many},      {"ar", 0, P::Zero},
        {"ar", 1, P::One},           {"ar", 2, P::Two},        {"ar", 3, P::Few},
        {"ar", 10, P::Few},          {"ar", 103, P::Few},      {"ar", 11, P::Many},
        {"ar", 99, P::Many},         {"ar", 111, P::Many},     {"ar", 100, P::Other},
        {"ar", 102, P::Other},       {"ar", 1000, P::Other},   {"ja", 1, P::Other},
        {"ja", 0, P::Other},         {"zh-Hans", 1, P::Other}, {"zh-Hans", 2, P::Other},
        {"xx", 1, P::Other},         {"ru", -21, P::One},      {"ar", -2, P::Two},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PluralOf(c.code, c.n), c.expected)
            << c.code << " " << c.n << " gave " << PluralCategoryName(PluralOf(c.code, c.n));
}

// The categories a language lists are exactly those its numbers reach (Russian's "other"
// belongs to fractions), so a string file that writes them all has a form for every count.
TEST(PluralCategories, AreTheCategoriesTheNumbersReach) {
    for (const char* code : {"tr", "en", "es", "pt-BR", "ru", "de", "fr", "ja", "zh-Hans", "ar"}) {
        std::set<P> reached;
        // Counts up to 2000 pass through every pair of last digits many times. One million is
        // added because the Many of Spanish, French and Brazilian Portuguese is not reached below
        // it.
        for (long long n = 0; n <= 2000; ++n) reached.insert(PluralOf(code, n));
        reached.insert(PluralOf(code, 1000000));
        std::set<P> listed;
        for (P c : PluralCategories(code)) listed.insert(c);
        // Has to stand before the erase below, since Russian must list Other too.
        EXPECT_EQ(listed.count(P::Other), 1u) << code << " lists no other";
        if (std::string(code) == "ru") listed.erase(P::Other);
        EXPECT_EQ(reached, listed) << code;
    }
    EXPECT_EQ(PluralCategories("ar").size(), 6u);
    EXPECT_EQ(PluralCategories("ru").size(), 4u);
    EXPECT_EQ(PluralCategories("ja").size(), 1u);
}

TEST(PluralCategoryNamed, ReadsTheSixNamesAndNothingElse) {
    // Goes through the enum by number, so its values must run from 0 without gaps up to
    // kPluralCategoryCount.
    for (int i = 0; i < kPluralCategoryCount; ++i) {
        const auto c = static_cast<P>(i);
        EXPECT_EQ(PluralCategoryNamed(PluralCategoryName(c)), c);
    }
    // Names are matched with their case, so One is not one.
    EXPECT_FALSE(PluralCategoryNamed("One"));
    EXPECT_FALSE(PluralCategoryNamed(""));
}

}  // namespace
}  // namespace engine
