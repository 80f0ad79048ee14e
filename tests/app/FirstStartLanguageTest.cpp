// The real game started headless: a first start speaks the device's language (or English),
// reports it in --dump-state, and a language chosen in the settings wins at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameProcess.h"

namespace {

using testutil::GameProcess;

// Plays 30 headless frames and returns the language in the state dump, or "(none)" when the dump
// is missing, does not parse or lacks that member.
std::string LanguageOfARun(const std::filesystem::path& data, const std::string& locale,
                           const std::filesystem::path& logs) {
    const std::filesystem::path dump = data / "dump.json";
    // LC_ALL outranks LC_MESSAGES and LANG, so the case's locale decides.
    GameProcess g({"--headless", "--data-dir", data.string(), "--frames", "30", "--dump-state",
                   dump.string()},
                  logs, {"LC_ALL=" + locale, "LC_MESSAGES", "LANG"});
    EXPECT_EQ(g.Wait(), 0) << g.Err();
    std::ifstream in(dump);
    // With false, a parse failure gives a discarded value instead of an exception, and is_object()
    // below rejects it.
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    return state.is_object() && state.contains("language") ? state["language"].get<std::string>()
                                                           : "(none)";
}

TEST(FirstStartLanguage, IsTheDevicesWhenTheGameHasItElseEnglish) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // zh_CN must map to a script, zh-Hans, while nl_NL falls back to English.
    const Case cases[] = {{"pt_BR.UTF-8", "pt-BR"}, {"zh_CN.UTF-8", "zh-Hans"},
                          {"ar_EG.UTF-8", "ar"},    {"C", "en"},
                          {"POSIX", "en"},          {"nl_NL.UTF-8", "en"}};
    for (const Case& c : cases) {
        // A new folder for each case keeps every run a first start.
        testutil::TempFolder tmp;
        EXPECT_EQ(LanguageOfARun(tmp.path(), c.locale, tmp / "run"), c.language) << c.locale;
    }
}

TEST(FirstStartLanguage, AChoiceMadeInTheSettingsWinsOverTheDevice) {
    testutil::TempFolder tmp;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(tmp / "prefs.json") << R"({"selectedLocale": "ja"})";
    EXPECT_EQ(LanguageOfARun(tmp.path(), "de_DE.UTF-8", tmp / "run"), "ja");
    // The second run shows that the first left the stored choice in place.
    EXPECT_EQ(LanguageOfARun(tmp.path(), "de_DE.UTF-8", tmp / "again"), "ja");
}

}  // namespace
