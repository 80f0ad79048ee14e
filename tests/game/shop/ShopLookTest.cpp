// The shop's look drawn by SDL's software renderer and compared with PNGs in tests/data/look/
// within a tolerance: the character tab with a bought, a selected and locked characters, and
// the theme tab (YORUNGE_UPDATE_REFERENCES=1 rewrites them). With YORUNGE_SHOT_DIR set, the
// same screens and the power-up list with a card turned over are also written there at phone
// and tablet sizes in both languages and both colour modes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/screens/AdressableKontrol.h"
#include "game/screens/PowerShop.h"
#include "game/screens/ShopManagerUI.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

ShopManagerUI* Shop() {
    return dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
}

void SetCoins(int n) {
    GameData& d = GameManager::instance()->gData;
    std::int32_t delta = n - d.Altin();
    d.CoinArtir(delta);
}

/// The shop open on its character tab, with character 2 bought and character 4 in use, and a
/// balance of 1250 coins.
ShopManagerUI& OpenStocked(GameRun& g) {
    g.WaitMenu();
    AdressableKontrol::erisim()->ShopCanvasREF_OlusturSil(true);
    ShopManagerUI* ui = Shop();
    EXPECT_TRUE(g.FramesUntil(
        [ui] { return ui->shopManager->karakterListesiBitti() && !ui->isBackButonTweenBekle(); },
        120));
    SetCoins(100000);
    for (int i : {1, 3}) {
        g.Frames(1);
        static_cast<karakterItemKod*>(
            ui->shopManager->GETShopItemAcKapatIndex(ShopItemType::karakterItem, i))
            ->karakterSec();
    }
    SetCoins(1250);
    g.Frames(30);
    return *ui;
}

void Themes(GameRun& g, ShopManagerUI& ui) {
    ui.temaShopAc();
    EXPECT_TRUE(g.FramesUntilWorker([&ui] { return ui.shopManager->temaListesiBitti(); }));
    g.Frames(20);
}

void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference, testutil::KeptFramePath(reference));
}

TEST(ShopLook, CharacterTab) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    OpenStocked(g);
    const fs::path shot = g.folder() / "characters.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "shop_characters_270x585.png");
}

TEST(ShopLook, ThemeTab) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    Themes(g, OpenStocked(g));
    const fs::path shot = g.folder() / "themes.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "shop_themes_270x585.png");
}

TEST(ShopLook, WritesThePicturesToLookAt) {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set YORUNGE_SHOT_DIR to write the pictures";
    const fs::path out(dir);
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1080, 2340}, Size{1536, 2048}})
        for (const std::string lang : {"tr", "en"})
            for (const bool dark : {false, true}) {
                const std::string tag = std::to_string(s.w) + "x" + std::to_string(s.h) + "_" +
                                        lang + (dark ? "_dark" : "_light") + ".png";
                GameRun g({.seed = 12,
                           .width = s.w,
                           .height = s.h,
                           .pictures = true,
                           .darkMode = dark,
                           .prepareData = [lang](const fs::path& d) {
                               std::ofstream(d / "prefs.json")
                                   << nlohmann::json{{"selectedLocale", lang}}.dump();
                           }});
                ShopManagerUI& ui = OpenStocked(g);
                g.Shot(out / ("shop_characters_" + tag));
                Themes(g, ui);
                g.Shot(out / ("shop_themes_" + tag));
                AdressableKontrol::erisim()->PowerShopCanvasREF_OlusturSil(true);
                g.Frames(30);
                auto* list = dynamic_cast<powerShop*>(AdressableKontrol::erisim()->powerShop.Get());
                ASSERT_NE(list, nullptr);
                list->kartlar[1]->powerCardFlip(true);
                g.Seconds(0.5f);
                g.Shot(out / ("shop_powerups_" + tag));
            }
}

}  // namespace
