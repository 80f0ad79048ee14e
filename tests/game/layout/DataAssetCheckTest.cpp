// The start-up check of the designer files (assets/data): the game's own files pass, and each
// file broken in the ways a hand edit breaks one is refused with one line naming it and the
// member.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtil.h"
#include "engine/scene/DataAsset.h"
#include "game/layout/GameScenes.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/DataFiles.h"

namespace {

// The path is worked out on the first call and kept for the whole process, so the returned
// reference stays valid.
const std::filesystem::path& RealData() {
    static const std::filesystem::path dir = engine::AssetDir() / "data";
    return dir;
}

// A copy of the game's data folder in `to`, with `file` replaced by `text`.
void CopyWith(const std::filesystem::path& to, const std::string& file, const std::string& text) {
    // The whole folder is copied because the check wants every designer file. With one file
    // changed, a complaint can only come from that one.
    std::filesystem::create_directories(to);
    for (const auto& e : std::filesystem::directory_iterator(RealData()))
        std::filesystem::copy_file(e.path(), to / e.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Written after the copying, which would otherwise put the game's own file back over it.
    testutil::WriteText(to / file, text);
}

// Changes only the first match, which decides the index a case expects: the first
// "itemProbabilty": 50 is the one in chestDataItem[0]. When `from` is not there the test fails and
// the text comes back unchanged, so a case cannot pass on an edit that never happened.
std::string Edited(const std::string& file, const std::string& from, const std::string& to) {
    // A file that cannot be read counts as empty text, and the search below then reports it.
    std::string text = engine::ReadWholeFile(RealData() / file).value_or("");
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << file << " has no " << from;
    // Replacing at npos would throw and hide the message above.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DataAssetCheck, TheGamesOwnFilesPass) {
    // An empty answer means that nothing was refused; otherwise it is the line to report.
    EXPECT_EQ(yorunge::CheckDataAssets(RealData()), "");
}

TEST(DataAssetCheck, EveryDesignerFileIsChecked) {
    // Emptied, each file is refused naming it: no file in the folder goes unread at start.
    for (const auto& e : std::filesystem::directory_iterator(RealData())) {
        // A new folder for each file, so the file emptied in the round before is whole again.
        testutil::TempFolder tmp;
        const std::string file = e.path().filename().string();
        // An empty object is valid JSON, so the refusal has to be about a missing member and not
        // about syntax.
        CopyWith(tmp.path(), file, "{}");
        const std::string line = yorunge::CheckDataAssets(tmp.path());
        // rfind with start 0 can match only at the very beginning, so this asks whether the line
        // starts with the file's path and a member. Which member is reported first is left open.
        EXPECT_EQ(line.rfind((tmp / file).string() + ": member '", 0), 0u) << file << ": " << line;
        EXPECT_NE(line.find("' is missing"), std::string::npos) << file << ": " << line;
    }
}

TEST(DataAssetCheck, ABrokenFileIsOneLineNamingTheFileAndMember) {
    // `text` is the broken file's full content, not just the edit. The Edited calls run while this
    // table is built, so an edit that finds nothing is reported before the first case is checked.
    const struct {
        const char* file;
        std::string text;
        const char* line;  // after "<file>: "
    } cases[] = {
        {"TemaData.json", R"({"themes": 0})",
         "member 'themes' is not an array (it is a whole number)"},
        {"TemaData.json", Edited("TemaData.json", R"("price": 300)", R"("price": 1e999)"),
         "member 'themes[1].price' does not parse (number overflow parsing '1e999')"},
        {"TemaData.json",
         Edited("TemaData.json", R"("TemaNoSiralamasi": 2)", R"("TemaNoSiralamasi": 0)"),
         "member 'themes[1].TemaNoSiralamasi' is 0, outside 1 to 2147483647"},
        {"TemaData.json", Edited("TemaData.json", R"("#C8F7E180")", R"("C8F7E180")"),
         "member 'themes[1].ultraParallaxColors[0]' is not a colour written \"#RRGGBB\" or "
         "\"#RRGGBBAA\""},
        {"TemaData.json",
         Edited("TemaData.json", R"("ultraParallaxBGb": true)", R"("ultraParallaxBGb": 1)"),
         "member 'themes[1].ultraParallaxBGb' is not true or false (it is a whole number)"},
        {"KarakterData.json", Edited("KarakterData.json", R"("price": 100)", R"("price": -100)"),
         "member 'characters[1].price' is -100, outside 0 to 2147483647"},
        {"KarakterData.json", Edited("KarakterData.json", R"("id": 2,)", R"("id": 2.5,)"),
         "member 'characters[1].id' is not a whole number (it is a number)"},
        {"PowerData.json", Edited("PowerData.json", R"("fiyat": 150)", R"("fiyat": "150")"),
         "member 'powers[0].fiyat' is not a whole number (it is a string)"},
        {"CountDownManagerSO.json",
         Edited("CountDownManagerSO.json", R"("eklenecekSaniye": 3600)",
                R"("eklenecekSaniye": 99999999999)"),
         "member 'countdowns[1].eklenecekSaniye' is 99999999999, outside 1 to 31622400"},
        {"CountDownManagerSO.json",
         Edited("CountDownManagerSO.json", R"("timerType": "DakikaTimer")",
                R"("timerType": "Dakika")"),
         "member 'countdowns[2].timerType' is 'Dakika', not SaatTimer or DakikaTimer"},
        {"DailyMissionManagerSO.json",
         Edited("DailyMissionManagerSO.json", R"("missionHedefMiktar": 15)",
                R"("missionHedefMiktar": 0)"),
         "member 'missions[0].missionHedefMiktar' is 0, outside 1 to 2147483647"},
        {"DailyMissionManagerSO.json",
         Edited("DailyMissionManagerSO.json", R"("tur": "skorYap")", R"("tur": "normalAtis")"),
         "member 'missions[6]' repeats the id or the kind of 'normalAtisYapMis'"},
        {"ChestData.json",
         Edited("ChestData.json", R"("itemProbabilty": 50)", R"("itemProbabilty": 0)"),
         "member 'chestDataItem[0].itemProbabilty' must be above 0"},
        {"ChestData.json",
         Edited("ChestData.json", R"("itemProbabilty": 50)", R"("itemProbabilty": 1e39)"),
         "member 'chestDataItem[0].itemProbabilty' is 1e+39, outside -3.4028234663852886e+38 to "
         "3.4028234663852886e+38"},
        {"ChestData.json",
         Edited("ChestData.json", R"("itemProbabilty": 50)", R"("itemProbabilty": 3e38)"),
         "member 'chestDataItem[0].itemProbabilty' is 3.0000000054977558e+38, outside 0.0 to "
         "1000000.0"},
        {"ChestData.json", Edited("ChestData.json", R"("#FFE7A8")", R"("#FFE7AZ")"),
         "member 'chestDataItem[0].ItemBGColor' is '#FFE7AZ', not a #RRGGBB colour"},
        {"ChestData.json",
         Edited("ChestData.json", R"("outTangent": 0.6})", R"("outTangent": 0.6, })"),
         "member 'randomCurve[0]' does not parse (parse error at line 10, column 70: syntax "
         "error while parsing object key - unexpected '}'; expected string literal)"},
    };
    // Two of the chest cases show the order of the number checks. 1e39 does not fit a float and is
    // refused against the float's own limits. 3e38 does fit, so it gets as far as the member's
    // limit of 1000000 and is printed as the nearest float, 3.0000000054977558e+38. A probability
    // of 0 lies inside that range and is refused by a rule of its own.
    for (const auto& c : cases) {
        testutil::TempFolder tmp;
        CopyWith(tmp.path(), c.file, c.text);
        // The whole answer is compared, so a second complaint or any added text fails the case.
        // Rewording a message in the check means changing this table too.
        EXPECT_EQ(yorunge::CheckDataAssets(tmp.path()), (tmp / c.file).string() + ": " + c.line);
    }
}

}  // namespace
