// A run in every theme in light and dark mode, and the menu and the settings in dark mode, at
// a phone's and a tablet's size.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/screens/AdressableKontrol.h"
#include "tests/pictures/PictureFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

// Each size gives six run pictures, three themes in two modes, plus the dark menu and settings:
// sixteen in all. The first shot that fails ends the test.
TEST(Pictures, EveryThemeAndMode) {
    const fs::path out = PictureFolder();
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (int theme : {1, 2, 3})
            for (bool dark : {false, true}) {
                const std::string name =
                    "theme" + std::to_string(theme) + (dark ? "_dark_" : "_light_") + size + ".png";
                SCOPED_TRACE(name);
                // The seed depends on the theme alone, 31 to 33, so the light and dark pictures of
                // a theme start from the same seed at both sizes.
                GameRun g({.seed = 30u + static_cast<unsigned>(theme),
                           .width = w,
                           .height = h,
                           .pictures = true,
                           .darkMode = dark});
                g.WaitMenu();
                if (theme != 1) g.Theme(theme);
                RunWithObstacles(g);
                ASSERT_TRUE(g.Shot(out / name));
            }
        // A fresh game, since the ones above were left in a run. The menu is shot first because
        // the settings are then opened in the same game.
        GameRun g({.seed = 5, .width = w, .height = h, .pictures = true, .darkMode = true});
        g.WaitMenu();
        g.Frames(30);
        ASSERT_TRUE(g.Shot(out / ("menu_dark_" + size + ".png")));
        AdressableKontrol::erisim()->AyarlarCanvasREF_OlusturSil(true);
        g.Frames(40);
        ASSERT_TRUE(g.Shot(out / ("settings_dark_" + size + ".png")));
    }
}

}  // namespace
