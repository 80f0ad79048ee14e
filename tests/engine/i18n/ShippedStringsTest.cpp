// The string files the game ships: every language has every text, with the same places for
// numbers and names, and a form for every count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/i18n/Localization.h"
#include "engine/i18n/Plural.h"

namespace engine {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(YORUNGE_ASSET_DIR) / "lang";

// A missing or malformed file makes the parser throw, which fails the calling test instead of
// passing as an empty document.
nlohmann::json Read(const std::string& name) {
    std::ifstream in(kFolder / name);
    return nlohmann::json::parse(in);
}

// The "{n}" places of a text.
std::set<std::string> Places(const std::string& text) {
    // A set, so neither order nor repetition counts: a translation may put {1} before {0} or use
    // one of them twice and still match. A brace that is never closed adds nothing.
    std::set<std::string> places;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t close = text.find('}', at);
        if (close != std::string::npos) places.insert(text.substr(at, close - at + 1));
    }
    return places;
}

// Languages whose words do not change with a count may write a counted text once.
bool CountsChangeWords(const std::string& code) {
    // A new language is held to writing all its forms until it is added here.
    return code != "tr" && code != "ja" && code != "zh-Hans";
}

std::vector<std::string> Codes() {
    return Read("languages.json")["languages"].get<std::vector<std::string>>();
}

TEST(ShippedStrings, TheTenLanguagesAreListedWithTheirOwnNames) {
    const std::vector<std::string> expected = {"tr", "en", "es", "pt-BR",   "ru",
                                               "de", "fr", "ja", "zh-Hans", "ar"};
    // The order is checked as well as the content, because the first language is the one that
    // missing texts fall back to.
    EXPECT_EQ(Codes(), expected);
    Localization loc({.folder = kFolder});
    // Localization leaves out a file it cannot load, so the count reveals it. It has to be an
    // ASSERT because the loop below indexes the loaded languages by position.
    ASSERT_EQ(loc.languages().size(), expected.size()) << "a string file did not load";
    const char* names[] = {"Türkçe",  "English",  "Español", "Português", "Русский",
                           "Deutsch", "Français", "日本語",  "简体中文",  "العربية"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(loc.languages()[i].name, names[i]) << expected[i];
}

TEST(ShippedStrings, EveryLanguageHasEveryTextWithTheSamePlacesAndEveryPluralForm) {
    // English is the yardstick for all the others, and since it is in the list too, its own plural
    // forms are checked by the same loop.
    const nlohmann::json english = Read("en.json")["tables"];
    for (const std::string& code : Codes()) {
        const nlohmann::json doc = Read(code + ".json");
        ASSERT_TRUE(doc.contains("tables")) << code;
        const nlohmann::json& tables = doc["tables"];
        for (auto t = english.begin(); t != english.end(); ++t) {
            ASSERT_TRUE(tables.contains(t.key())) << code << " lacks the table " << t.key();
            const nlohmann::json& table = tables[t.key()];
            for (auto e = t.value().begin(); e != t.value().end(); ++e) {
                const std::string where = code + " " + t.key() + "." + e.key();
                ASSERT_TRUE(table.contains(e.key())) << where << " is missing";
                const bool englishPlural = e.value().is_object();
                // For a counted English text the other form sets the places to expect, as the
                // forms for single counts may leave the number out.
                const std::set<std::string> places =
                    Places(englishPlural ? e.value()["other"].get<std::string>()
                                         : e.value().get<std::string>());
                const nlohmann::json& text = table[e.key()];
                if (text.is_string()) {
                    EXPECT_FALSE(text.get<std::string>().empty()) << where;
                    EXPECT_EQ(Places(text.get<std::string>()), places) << where;
                    // A single string where English has forms passes for Japanese but fails for
                    // Russian. The opposite is allowed: a language may write forms where English
                    // has one string.
                    EXPECT_FALSE(englishPlural && CountsChangeWords(code))
                        << where << " needs a form for each count";
                    continue;
                }
                ASSERT_TRUE(text.is_object()) << where;
                // Each of the language's categories written; no other key.
                std::set<std::string> want, have;
                // The sets must be equal, so a misspelled category fails twice over, as one
                // missing and one too many. Russian has to write other as well, although only
                // fractions reach it.
                for (PluralCategory c : PluralCategories(code))
                    want.insert(std::string(PluralCategoryName(c)));
                for (auto f = text.begin(); f != text.end(); ++f) {
                    have.insert(f.key());
                    ASSERT_TRUE(f.value().is_string()) << where << "." << f.key();
                    const std::set<std::string> own = Places(f.value().get<std::string>());
                    // A form for one count may say the number in words ("once", "مرتين").
                    if (f.key() == "other")
                        EXPECT_EQ(own, places) << where << ".other";
                    else
                        for (const std::string& p : own)
                            EXPECT_TRUE(places.count(p)) << where << "." << f.key() << " " << p;
                }
                EXPECT_EQ(have, want) << where;
            }
            // The other direction: a key that was renamed or removed in English but left behind in
            // a translation is caught here.
            for (auto e = table.begin(); e != table.end(); ++e)
                EXPECT_TRUE(t.value().contains(e.key()))
                    << code << " " << t.key() << "." << e.key() << " is not an English text";
        }
    }
}

// The sentences with a count, read through the game's lookup at a number of every category:
// each comes out whole, with the number where the text has one.
TEST(ShippedStrings, MissionSentencesReadWholeAtACountOfEveryCategory) {
    Localization loc({.folder = kFolder});
    const nlohmann::json missions = Read("en.json")["tables"]["MissionTable"];
    for (std::size_t i = 0; i < loc.languages().size(); ++i) {
        loc.Select(static_cast<int>(i));
        const std::string& code = loc.languages()[i].code;
        // Between them these counts reach each category of the shipped languages: 0, 1, 2, 3, 11
        // and 100 take the six Arabic ones in turn, 21 is One in Russian, and one million is Many
        // in Spanish, French and Brazilian Portuguese.
        for (const long long n : {0LL, 1LL, 2LL, 3LL, 5LL, 11LL, 21LL, 100LL, 1000000LL}) {
            for (auto e = missions.begin(); e != missions.end(); ++e) {
                // The 4 fills the second place in texts that have one. A brace still left
                // afterwards means that a text asks for an argument it does not get.
                const std::string text =
                    loc.Text("MissionTable", e.key(), {std::to_string(n), "4"});
                EXPECT_EQ(text.find('{'), std::string::npos) << code << " " << e.key() << " " << n;
                // Forms for 0, 1 and 2 may say the count in words. Above that the digits must
                // appear, which also guards a Russian one form: it serves 21 too, so it cannot
                // just spell out a single one.
                if (n > 2) {
                    EXPECT_NE(text.find(std::to_string(n)), std::string::npos)
                        << code << " " << e.key() << " " << n << ": " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
