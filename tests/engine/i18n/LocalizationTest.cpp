/*
 * Checks how texts are found and shown: which language files load, which language is chosen at the
 * start, how a key falls back, and how arguments and plural forms are filled in. Most tests write
 * small language files into a temporary folder through the LocalizationFolder fixture, then build
 * a Localization on that folder, often overwriting some files first. A KeyValueStore is added
 * where the choice must survive, and a LocalizedTextBinder where a label must follow the language.
 * One test reads the real language files instead and compares their wording.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/i18n/Localization.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Where the device speaks Turkish, the first language of these folders.
const std::vector<std::string> kTurkishDevice = {"tr_TR.UTF-8"};

// Each test gets a new folder and may overwrite its files, but must do so before it builds a
// Localization on them.
class LocalizationFolder : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(tmp / name, std::ios::binary) << text;
    }
    void SetUp() override {
        // Five codes are listed, but one points out of the folder and the file of zz is cut off in
        // the middle, so three remain: tr at 0, en at 1 and de at 2. The tests below count on
        // these positions. ONLY_TR exists in Turkish alone to exercise the fallback, and the
        // German HI leaves out the second argument.
        Write("languages.json", R"({"languages": ["tr", "en", "de", "../x", "zz"]})");
        Write(
            "tr.json",
            R"({"name": "Türkçe", "tables": {"T": {"HI": "Merhaba {0}, {1}. kez", "ONLY_TR": "yalnız"}}})");
        Write("en.json", R"({"name": "English", "tables": {"T": {"HI": "Hello {0}, time {1}"}}})");
        Write("de.json", R"({"name": "Deutsch", "tables": {"T": {"HI": "Hallo {0}"}}})");
        Write("zz.json", R"({"name": "broken", "tables": )");
    }
    testutil::TempFolder tmp;
};

TEST_F(LocalizationFolder, ListsTheLanguagesInOrderSkippingBrokenAndUnsafeOnes) {
    Localization loc({.folder = tmp.path(), .systemLanguages = kTurkishDevice});
    ASSERT_EQ(loc.languages().size(), 3u);
    EXPECT_EQ(loc.languages()[0].code, "tr");
    EXPECT_EQ(loc.languages()[0].name, "Türkçe");
    EXPECT_EQ(loc.languages()[2].code, "de");
    EXPECT_EQ(loc.selectedIndex(), 0);
}

TEST_F(LocalizationFolder, ANameThatIsNotTextDoesNotStopTheLoadAndTheCodeStandsForIt) {
    Write("languages.json", R"({"languages": ["tr", "nn"]})");
    // Every kind of wrong type at once: a name that is a number, a text that is a number, and a
    // table that is a list. The good text beside them must still load, and N, which has no usable
    // text in either language, comes back as its key.
    Write("nn.json", R"({"name": 5, "tables": {"T": {"HI": "Hei", "N": 3}, "U": []}})");
    Localization loc({.folder = tmp.path()});
    ASSERT_EQ(loc.languages().size(), 2u);
    EXPECT_EQ(loc.languages()[1].name, "nn");
    loc.SelectCode("nn");
    EXPECT_EQ(loc.Text("T", "HI"), "Hei");
    EXPECT_EQ(loc.Text("T", "N"), "N");
}

TEST_F(LocalizationFolder, LooksUpWithArgumentsAndFallsBackToTheFirstLanguageThenTheKey) {
    Localization loc({.folder = tmp.path(), .systemLanguages = kTurkishDevice});
    EXPECT_EQ(loc.Text("T", "HI", {"Ada", "3"}), "Merhaba Ada, 3. kez");
    loc.SelectCode("en");
    EXPECT_EQ(loc.Text("T", "HI", {"Ada", "3"}), "Hello Ada, time 3");
    // English lacks this key, so the text comes from Turkish, the first language. MISSING is in
    // neither, so the key itself is returned.
    EXPECT_EQ(loc.Text("T", "ONLY_TR"), "yalnız");
    EXPECT_EQ(loc.Text("T", "MISSING"), "MISSING");
    // HasText answers for the selected language only, while Text would still find the Turkish one.
    // Do not use it to ask whether Text will find something.
    EXPECT_FALSE(loc.HasText("T", "ONLY_TR"));
    EXPECT_EQ(loc.Text("NoTable", "HI"), "HI");
}

TEST_F(LocalizationFolder, RaisesChangedOnlyForARealChangeAndRemembersTheChoice) {
    KeyValueStore store(tmp / "prefs.json");
    int changes = 0;
    {
        Localization loc(
            {.folder = tmp.path(), .store = &store, .systemLanguages = kTurkishDevice});
        loc.changed.AddListener([&changes] { ++changes; });
        // None of these three is a change: 0 is already selected through the Turkish device, and 7
        // and -1 lie outside the three languages. An index out of range is ignored and does not
        // raise changed.
        loc.Select(0);
        loc.Select(7);
        loc.Select(-1);
        EXPECT_EQ(changes, 0);
        loc.Select(2);
        EXPECT_EQ(changes, 1);
    }
    // A second store on the same file shows that the choice reached the disk. No device language
    // is given here, so de can come only from the stored value.
    KeyValueStore reopened(tmp / "prefs.json");
    Localization again({.folder = tmp.path(), .store = &reopened});
    EXPECT_EQ(again.selected()->code, "de");
}

TEST(FormatArguments, ReplacesNumberedPlacesAndLeavesTheRest) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // With three arguments, {3} is one past the last and stays as written. Doubled braces stand
    // for single ones, and a place that holds no number or is never closed is left alone.
    const Case cases[] = {{"{0} {1}/{2}", "A 3/7"},
                          {"{1}{0}", "3A"},
                          {"{3} stays", "{3} stays"},
                          {"{{0}} is literal", "{0} is literal"},
                          {"{x} {0", "{x} {0"},
                          {"no places", "no places"},
                          {"{0}{0}", "AA"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatArguments(c.pattern, {"A", "3", "7"}), c.expected) << c.pattern;
}

TEST_F(LocalizationFolder, APluralTextTakesTheFormOfItsCountInItsOwnLanguage) {
    // English comes first here, so it is the language that missing texts fall back to in this
    // test.
    Write("languages.json", R"({"languages": ["en", "ru", "ar"]})");
    Write("en.json",
          R"({"name": "English", "tables": {"T": {"C": {"one": "{0} coin", "other": "{0} coins"},
              "ONLY_EN": {"one": "one {0}", "other": "many {0}"}}}})");
    Write("ru.json", R"({"name": "Русский", "tables": {"T": {"C": {"one": "{0} монета",
              "few": "{0} монеты", "many": "{0} монет", "other": "{0} монеты"}}}})");
    // Arabic with some forms left out: those counts take "other".
    Write("ar.json", R"({"name": "العربية", "tables": {"T": {"C": {"two": "عملتان",
              "few": "{0} عملات", "other": "{0} عملة", "bogus": "x", "many": 5}}}})");
    Localization loc({.folder = tmp.path()});
    struct Case {
        const char* code;
        const char* arg;
        const char* expected;
    };
    // The form follows the count given as the first argument, by the rule of the selected
    // language: Russian 21 takes one, 3 takes few, 11 and 25 take many. What is not a whole
    // number, such as x, an empty text or 1.5, takes other. Arabic 1 has no form of its own here
    // and the many form for 11 is not text, so both take other, while 7 finds few.
    const Case cases[] = {
        {"en", "1", "1 coin"},     {"en", "0", "0 coins"},      {"en", "21", "21 coins"},
        {"en", "x", "x coins"},    {"en", "", " coins"},        {"ru", "1", "1 монета"},
        {"ru", "21", "21 монета"}, {"ru", "3", "3 монеты"},     {"ru", "11", "11 монет"},
        {"ru", "25", "25 монет"},  {"ru", "1.5", "1.5 монеты"}, {"ar", "2", "عملتان"},
        {"ar", "7", "7 عملات"},    {"ar", "1", "1 عملة"},       {"ar", "11", "11 عملة"},
    };
    for (const Case& c : cases) {
        loc.SelectCode(c.code);
        EXPECT_EQ(loc.Text("T", "C", {c.arg}), c.expected) << c.code << " " << c.arg;
    }
    // A text the language lacks comes from the first language, in that language's forms.
    loc.SelectCode("ar");
    // Arabic has a two form, but the borrowed text is English and so is its rule: 2 gives other,
    // hence many 2.
    EXPECT_EQ(loc.Text("T", "ONLY_EN", {"1"}), "one 1");
    EXPECT_EQ(loc.Text("T", "ONLY_EN", {"2"}), "many 2");
    // Without arguments there is no count, so other is taken and its place stays unfilled.
    EXPECT_EQ(loc.Text("T", "C"), "{0} عملة");
}

TEST_F(LocalizationFolder, AFirstStartSpeaksTheDevicesLanguageButAChoiceMadeWins) {
    struct Case {
        std::vector<std::string> system;
        const char* remembered;  // nullptr: nothing stored yet
        const char* expected;
    };
    // A stored choice wins if it names a listed language; gone does not, so the device's German is
    // used. A device language that is not listed, the C locale and no device language at all lead
    // to English. The rows with nothing stored come first because all rows share one prefs.json.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, nullptr, "de"}, {{"en_GB.UTF-8"}, nullptr, "en"},
        {{"nl_NL.UTF-8"}, nullptr, "en"}, {{}, nullptr, "en"},
        {{"C"}, nullptr, "en"},           {{"de_DE.UTF-8"}, "tr", "tr"},
        {{"de_DE.UTF-8"}, "gone", "de"},
    };
    for (const Case& c : cases) {
        KeyValueStore store(tmp / "prefs.json");
        if (c.remembered) store.SetString(Localization::kSelectedKey, c.remembered);
        Localization loc({.folder = tmp.path(), .store = &store, .systemLanguages = c.system});
        ASSERT_NE(loc.selected(), nullptr);
        EXPECT_EQ(loc.selected()->code, c.expected) << (c.system.empty() ? "" : c.system[0]);
        // The device's language is not written down as a choice.
        if (!c.remembered) {
            EXPECT_EQ(store.GetString(Localization::kSelectedKey), "");
        }
    }
    // Without English among the languages, the first one speaks.
    Write("languages.json", R"({"languages": ["tr", "de"]})");
    Localization noEnglish({.folder = tmp.path(), .systemLanguages = {"ja_JP"}});
    EXPECT_EQ(noEnglish.selected()->code, "tr");
}

// Lower case as the language writes it: Turkish has a dotted and a dotless i.
std::string Folded(std::string s, const std::string& code) {
    const std::pair<const char*, const char*> tr[] = {
        {"I", "ı"}, {"İ", "i"}, {"Ç", "ç"}, {"Ş", "ş"}, {"Ğ", "ğ"}, {"Ü", "ü"}, {"Ö", "ö"}};
    if (code == "tr")
        for (const auto& [from, to] : tr)
            for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at))
                s.replace(at, std::string(from).size(), to);
    // Only the bytes A to Z are touched, so the bytes of multi-byte UTF-8 letters pass through
    // unchanged.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A player learns a shot's name from the word that floats up in the run and looks for the same
// name in the missions; the currency is coins in every English text.
TEST(Localization, TheRunAndTheMissionsNameEachShotAlikeAndCoinsAreCoins) {
    Localization loc({.folder = std::filesystem::path(YORUNGE_ASSET_DIR) / "lang"});
    struct Shot {
        const char* runKey;
        const char* missionKey;
    };
    const Shot shots[] = {{"DOUBLE_ATIS", "MIS_DOUBLE_ATIS"}, {"TEGET_ATIS", "MIS_TEGET_ATIS"}};
    for (const char* code : {"en", "tr"}) {
        loc.SelectCode(code);
        // Without this, a language that did not load would leave the previous one selected, and
        // the loop would check that one under the wrong code.
        ASSERT_TRUE(loc.selected() && loc.selected()->code == code) << code;
        for (const Shot& s : shots) {
            // The word in the run may end in exclamation marks or spaces that the mission sentence
            // does not have, so they are cut off before the search.
            std::string word = Folded(loc.Text("StringLangTable", s.runKey), code);
            while (!word.empty() && (word.back() == '!' || word.back() == ' ')) word.pop_back();
            const std::string sentence = Folded(loc.Text("MissionTable", s.missionKey), code);
            // An empty word would be found in every sentence, and the next check would then prove
            // nothing.
            EXPECT_FALSE(word.empty()) << code << " " << s.runKey;
            EXPECT_NE(sentence.find(word), std::string::npos)
                << code << ": the run says \"" << word << "\", the mission \"" << sentence << "\"";
        }
    }
    // The file is parsed directly because a lookup gives one form for one count, and here each
    // form has to be seen.
    std::ifstream en(std::filesystem::path(YORUNGE_ASSET_DIR) / "lang" / "en.json");
    const nlohmann::json tables = nlohmann::json::parse(en).at("tables");
    for (const auto& [table, texts] : tables.items())
        for (const auto& [key, text] : texts.items()) {
            // A text with a count has a form for each; every form counts.
            std::vector<std::string> forms;
            if (text.is_object())
                for (const auto& form : text) forms.push_back(form.get<std::string>());
            else
                forms.push_back(text.get<std::string>());
            // This searches for a part of a word in lower case, so Golden would be caught as well
            // as gold.
            for (const std::string& form : forms)
                EXPECT_EQ(Folded(form, "en").find("gold"), std::string::npos)
                    << table << " " << key << ": " << form;
        }
}

}  // namespace
}  // namespace engine

#include "engine/app/App.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

TEST_F(LocalizationFolder, ABinderFollowsTheLanguageWhileEnabledAndLetsGoWhenDestroyed) {
    AppOptions options;
    options.headless = true;
    App app(options);
    Localization loc({.folder = tmp.path(), .systemLanguages = kTurkishDevice});
    Node& node = app.scenes().CreateScene("s").CreateNode("label");
    std::string shown;
    LocalizedTextBinder& binder = node.AddComponent<LocalizedTextBinder>();
    // The setter is in place before SetEntry, which writes the text at once. It captures shown by
    // reference, so shown has to outlive the binder.
    binder.setText = [&shown](const std::string& t) { shown = t; };
    binder.SetEntry("T", "HI", {"Ada", "2"});
    EXPECT_EQ(shown, "Merhaba Ada, 2. kez");
    loc.SelectCode("en");
    EXPECT_EQ(shown, "Hello Ada, time 2");
    binder.SetEnabled(false);
    loc.SelectCode("de");
    EXPECT_EQ(shown, "Hello Ada, time 2") << "a disabled binder leaves its label alone";
    // Enabling catches up with the change missed meanwhile. The German text has no place for the
    // second argument, so the 2 does not appear.
    binder.SetEnabled(true);
    EXPECT_EQ(shown, "Hallo Ada");
    // The frame after Destroy lets the destruction be completed before the language changes again.
    // The binder reference must not be used from here on.
    node.Destroy();
    app.RunFrame();
    loc.SelectCode("tr");  // must not reach the destroyed binder
    EXPECT_EQ(shown, "Hallo Ada");
}

}  // namespace
}  // namespace engine
