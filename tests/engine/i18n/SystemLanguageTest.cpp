/*
 * Checks how a device's locale settings turn into one of the game's language codes. The
 * MatchLanguage tests pass tag lists straight in and compare the one code that comes back, where
 * an empty string means no answer. The SystemLanguageTags test sets real environment variables
 * instead, which the whole process shares, so it saves them first and restores them after its last
 * case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/i18n/SystemLanguage.h"

namespace engine {
namespace {

const std::vector<std::string> kCodes = {"tr", "en", "es", "pt-BR",   "ru",
                                         "de", "fr", "ja", "zh-Hans", "ar"};

TEST(MatchLanguage, AnswersTheDevicesTagsWithTheGamesLanguages) {
    struct Case {
        std::vector<std::string> tags;
        const char* expected;
    };
    // A region falls back to the listed code of its language, so pt_PT gives pt-BR. Chinese is
    // split by script: zh_SG gives zh-Hans, but zh_TW, zh-HK and zh-Hant get no answer rather than
    // the wrong script.
    const Case cases[] = {
        {{"tr_TR.UTF-8"}, "tr"},
        {{"en_US.UTF-8"}, "en"},
        {{"en-GB"}, "en"},
        {{"es_MX.UTF-8"}, "es"},
        {{"es-419"}, "es"},
        {{"pt_BR.UTF-8"}, "pt-BR"},
        {{"pt-br"}, "pt-BR"},
        {{"pt_PT.UTF-8"}, "pt-BR"},
        {{"pt"}, "pt-BR"},
        {{"ru_RU.KOI8-R"}, "ru"},
        {{"de_AT.UTF-8@euro"}, "de"},
        {{"fr_CA"}, "fr"},
        {{"ja_JP.eucJP"}, "ja"},
        {{"zh_CN.UTF-8"}, "zh-Hans"},
        {{"zh_Hans"}, "zh-Hans"},
        {{"zh-Hans-HK"}, "zh-Hans"},
        {{"zh_SG"}, "zh-Hans"},
        {{"zh"}, "zh-Hans"},
        {{"zh_TW.UTF-8"}, ""},
        {{"zh-Hant"}, ""},
        {{"zh-HK"}, ""},
        {{"ar_EG.UTF-8"}, "ar"},
        {{"ar"}, "ar"},
        {{"C"}, "en"},
        {{"POSIX"}, "en"},
        {{"C.UTF-8"}, "en"},
        {{"nl_NL.UTF-8"}, ""},
        {{""}, ""},
        {{}, ""},
        // The first tag with an answer wins: a browser's list of preferences.
        {{"nl-NL", "de-DE", "en-US"}, "de"},
        {{"zh-TW", "ja"}, "ja"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& t : c.tags) shown += t + ",";
        EXPECT_EQ(MatchLanguage(c.tags, kCodes), c.expected) << shown;
    }
}

TEST(MatchLanguage, WithoutEnglishTheCLocaleHasNoAnswer) {
    // The C locale stands for English only when "en" is among the codes offered.
    EXPECT_EQ(MatchLanguage({"C"}, {"tr", "de"}), "");
    EXPECT_EQ(MatchLanguage({"pt_BR"}, {"tr", "de"}), "");
}

// The C library's order: LC_ALL over LC_MESSAGES over LANG; an empty variable does not count.
TEST(SystemLanguageTags, ReadsTheMessagesLocaleInTheCLibrarysOrder) {
    struct Env {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Env cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"},
        {"", "fr_FR.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8"},
        {nullptr, nullptr, "ja_JP.UTF-8", "ja_JP.UTF-8"},
        {nullptr, nullptr, nullptr, nullptr},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Copies are kept because a later setenv may invalidate the pointer from getenv. The had flags
    // tell an unset variable from an empty one.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    for (const Env& e : cases) {
        // Same order as names, so index i pairs them. Null means unset, while "" leaves the
        // variable set but empty.
        const char* values[] = {e.all, e.messages, e.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        const std::vector<std::string> tags = SystemLanguageTags();
        if (e.expected) {
            ASSERT_EQ(tags.size(), 1u);
            EXPECT_EQ(tags[0], e.expected);
        } else {
            EXPECT_TRUE(tags.empty());
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace engine
