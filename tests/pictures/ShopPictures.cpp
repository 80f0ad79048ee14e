// The shop as a player sees it: the character tab, the theme tab and the power-up list with a
// card turned over, at phone and tablet sizes in both languages and both colour modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/screens/PowerShop.h"
#include "tests/pictures/PictureFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

// Two sizes, two languages and two colour modes make eight games, each giving three pictures. The
// tabs are visited in order within one game.
TEST(Pictures, Shop) {
    const fs::path out = PictureFolder();
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1080, 2340}, Size{1536, 2048}})
        for (const std::string lang : {"tr", "en"})
            for (const bool dark : {false, true}) {
                // The tag ends with the extension, so a full name reads like
                // "shop_themes_1080x2340_tr_light.png".
                const std::string tag = std::to_string(s.w) + "x" + std::to_string(s.h) + "_" +
                                        lang + (dark ? "_dark" : "_light") + ".png";
                GameRun g({.seed = 12,
                           .width = s.w,
                           .height = s.h,
                           .pictures = true,
                           .darkMode = dark,
                           .prepareData = [lang](const fs::path& d) {
                               // The language is chosen through the stored preference. The
                               // temporary stream closes at the end of this statement, so the file
                               // is complete when the callback returns, and lang is captured by
                               // value so the callback keeps its own copy.
                               std::ofstream(d / "prefs.json")
                                   << nlohmann::json{{"selectedLocale", lang}}.dump();
                           }});
                ShopManagerUI& ui = OpenStockedShop(g);
                g.Shot(out / ("shop_characters_" + tag));
                ShopThemes(g, ui);
                g.Shot(out / ("shop_themes_" + tag));
                AdressableKontrol::erisim()->PowerShopCanvasREF_OlusturSil(true);
                g.Frames(30);
                // The cast gives null if the screen is absent or of another type, and the check
                // stops the test before the cards are touched.
                auto* list = dynamic_cast<powerShop*>(AdressableKontrol::erisim()->powerShop.Get());
                ASSERT_NE(list, nullptr);
                // Turns the second card, then lets half a second pass before the shot.
                list->kartlar[1]->powerCardFlip(true);
                g.Seconds(0.5f);
                g.Shot(out / ("shop_powerups_" + tag));
            }
}

}  // namespace
