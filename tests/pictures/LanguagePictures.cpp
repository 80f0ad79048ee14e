// The screens a player meets first, in the languages whose scripts need the most care: Arabic
// (joined letters, read from the right, the screens mirrored), Japanese and Russian; the menu,
// a run, the game-over screen, the shop and the missions at 1080 x 2340.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/pictures/PictureFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/RewardsGame.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

GameRunDef InLanguage(const std::string& lang, GameRunDef def) {
    def.width = 1080;
    def.height = 2340;
    def.pictures = true;
    def.prepareData = [lang](const fs::path& d) {
        std::ofstream(d / "prefs.json") << nlohmann::json{{"selectedLocale", lang}}.dump();
    };
    return def;
}

TEST(Pictures, Languages) {
    const fs::path out = PictureFolder();
    for (const std::string lang : {"ar", "ja", "ru"}) {
        {
            GameRun g(InLanguage(lang, {.seed = 12}));
            ASSERT_TRUE(g.ReachMenu());
            g.Seconds(1.0f);
            g.Shot(out / ("lang_menu_" + lang + ".png"));
            Compose(g, Moment::GreatShotLanding);
            g.Shot(out / ("lang_run_" + lang + ".png"));
        }
        {
            GameRun g(WithAdNetwork(InLanguage(lang, {.seed = 12}), 0));
            Die(g, 37, 24);
            g.Seconds(1.5f);
            g.Shot(out / ("lang_game_over_" + lang + ".png"));
        }
        {
            GameRun g(InLanguage(lang, {.seed = 12}));
            OpenStockedShop(g);
            g.Shot(out / ("lang_shop_" + lang + ".png"));
        }
        {
            RewardsGame game(RewardsDef{
                .width = 1080, .height = 2340, .locale = lang.c_str(), .pictures = true});
            ASSERT_TRUE(RewardsGame::InMenu());
            game.chain().GetCurrentMisData()->YapilanMiktarGuncelle(6);
            game.Tap(game.Menu("GorevlerButton"));
            game.Frames(30);
            ASSERT_TRUE(game.Shot(out / ("lang_missions_" + lang + ".png")));
        }
    }
}

}  // namespace
