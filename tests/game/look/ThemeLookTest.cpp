// The third theme's look in a run, compared with a reference (tests/data/look/), and a set of
// pictures for a person to look at: a run in every theme in light and dark mode, and the menu
// and the settings in dark mode, at a phone's and a tablet's size. The pictures are written by this
// one command:
//   YORUNGE_SHOT_DIR=/tmp/shots build/yorunge_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ThemeLook.DISABLED_*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/screens/AdressableKontrol.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

/// A plain landing, then the camera settles; the circles above are brought into view with
/// their obstacles, so the frame shows the theme's sky, planets, balls and arcs.
void RunWithObstacles(GameRun& g) {
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), 0.4f));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_TRUE(g.WaitRecycled());
    g.Seconds(0.6f);
    const float c = g.camera().node().position().y;
    const engine::Vec2 spots[] = {{-1.2f, c + 1.4f}, {1.3f, c + 4.6f}};
    int spot = 0;
    for (int i = 0; i < DaireController::daireListSayisi; ++i) {
        if (i == g.current()) continue;
        g.PlacePlanet(i, spots[spot]);
        GezegenKod& p = g.planet(i);
        p.engelHiz = 0;
        if (spot == 0) {
            // Two balls on the lower circle's orbit.
            p.topEngeller->SetActive(true);
            for (int k = 0; k < 2; ++k) {
                engine::Node& ball = *p.topEngel(k);
                const float a = (k == 0 ? 40.0f : 220.0f) * 3.14159265f / 180.0f;
                ball.SetLocalPosition({1.6f * std::sin(a), 1.6f * std::cos(a), 0});
                ball.SetActive(true);
            }
        } else {
            // An arc over the upper one.
            p.yayEngeller->SetActive(true);
            p.yayEngel(0)->SetActive(true);
        }
        ++spot;
    }
    g.Frames(2);
}

TEST(ThemeLook, Theme3MidRun) {
    GameRun g({.seed = 21, .width = 270, .height = 585, .pictures = true});
    g.WaitMenu();
    g.Theme(3);
    RunWithObstacles(g);
    const fs::path shot = g.folder() / "theme3.png";
    ASSERT_TRUE(g.Shot(shot));
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / "theme3_run_270x585.png";
    testutil::ExpectMatchesReference(shot, reference, testutil::KeptFramePath(reference));
}

TEST(ThemeLook, DISABLED_PicturesOfEveryThemeAndModeAtPhoneAndTabletSizes) {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    ASSERT_NE(dir, nullptr) << "set YORUNGE_SHOT_DIR";
    const fs::path out(dir);
    fs::create_directories(out);
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        for (int theme : {1, 2, 3})
            for (bool dark : {false, true}) {
                const std::string name =
                    "theme" + std::to_string(theme) + (dark ? "_dark_" : "_light_") + size + ".png";
                SCOPED_TRACE(name);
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
