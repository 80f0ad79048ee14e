// The game's look drawn by SDL's software renderer at a small fixed size and compared with
// PNGs in tests/data/look/ within a tolerance: theme 1 light in the menu and with the exit panel
// open, theme 1 dark in a run, theme 2 in a run. Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the
// references after an intended change of look.
//
// The README pictures are regenerated with
//   build/yorunge_tests --gtest_also_run_disabled_tests --gtest_filter='LookScreenshot.DISABLED_*'
// run from the repository root; they land in docs/screenshots/.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

constexpr int kW = 270, kH = 585;

// Compares the frame at `actual` with tests/data/look/`name`; the frame is kept next to the
// reference as .actual.png when they differ.
void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference,
                                     fs::path(reference).replace_extension(".actual.png"));
}

enum class Moment { GreatShotLanding, MidFlight };

/// Brings the circles the character is not on into the upper view, each with two balls on
/// its orbit (for the picture only: the frame is taken before anything moves again).
void ShowObstacles(GameRun& g) {
    const float c = g.camera().node().position().y;
    // The nearer one goes to the side away from the landing circle and its texts.
    const float side = g.planetPos(g.current()).x > 0 ? -1.0f : 1.0f;
    const engine::Vec2 spots[] = {{side * 1.3f, c + 1.0f}, {-side * 1.1f, c + 4.3f}};
    int spot = 0;
    for (int i = 0; i < DaireController::daireListSayisi; ++i) {
        if (i == g.current()) continue;
        g.PlacePlanet(i, spots[spot++]);
        GezegenKod& p = g.planet(i);
        p.topEngeller->SetActive(true);
        for (int k = 0; k < 2; ++k) {
            engine::Node& ball = *p.topEngel(k);
            const float a = (k == 0 ? 35.0f : 215.0f) * 3.14159265f / 180.0f;
            ball.SetLocalPosition({1.6f * std::sin(a), 1.6f * std::cos(a), 0});
            ball.SetActive(true);
        }
    }
}

/// A run steered to a chosen moment: a plain landing, then a great shot; caught at the great
/// shot's landing (ring, flash, particles, the word), or on the quick jump that follows it
/// (the trail, the texts still floating).
void Compose(GameRun& g, Moment m) {
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), 0.55f));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_TRUE(g.WaitRecycled());
    g.Seconds(0.3f);
    ASSERT_TRUE(g.JumpTo(g.next(), 0.0f, 3.4f, GameRun::Others::Keep));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_EQ(g.atis().atisDurum(), AtisDurum::komboAtis);
    if (m == Moment::GreatShotLanding) {
        g.Frames(9);
    } else {
        ASSERT_TRUE(g.JumpTo(g.next(), 0.0f, 2.8f, GameRun::Others::Keep, -0.3f, 2.2f));
        ASSERT_TRUE(g.player().seriAtisTimerActive()) << "a quick jump draws the trail";
        g.Frames(14);
    }
    ShowObstacles(g);
}

TEST(LookScreenshot, Theme1LightMenu) {
    GameRun g({.seed = 11, .width = kW, .height = kH, .pictures = true});
    g.WaitMenu();
    g.Frames(20);
    const fs::path shot = g.folder() / "menu.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_light_menu_270x585.png");
}

TEST(LookScreenshot, Theme1ExitPanel) {
    GameRun g({.seed = 11, .width = kW, .height = kH, .pictures = true});
    g.WaitMenu();
    g.PressBack();
    g.Frames(20);
    const fs::path shot = g.folder() / "exit.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_exit_panel_270x585.png");
}

TEST(LookScreenshot, Theme1DarkMidRun) {
    GameRun g({.seed = 12, .width = kW, .height = kH, .pictures = true, .darkMode = true});
    Compose(g, Moment::GreatShotLanding);
    const fs::path shot = g.folder() / "dark.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_dark_run_270x585.png");
}

TEST(LookScreenshot, Theme2MidRun) {
    GameRun g({.seed = 13, .width = kW, .height = kH, .pictures = true});
    g.WaitMenu();
    g.Theme(2);
    Compose(g, Moment::MidFlight);
    const fs::path shot = g.folder() / "theme2.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme2_run_270x585.png");
}

}  // namespace

// The README pictures: theme 1 light mid-flight, theme 1 dark at a great shot, theme 2
// mid-flight. Run by hand (see the top of this file). They are drawn at 540 × 1170, half a
// 1080 × 2340 phone; the software device blits upright quads, so the full-screen pictures come
// out right at any size.
TEST(LookScreenshot, DISABLED_WriteReadmeScreenshots) {
    const fs::path out =
        fs::path(YORUNGE_TEST_DATA).parent_path().parent_path() / "docs" / "screenshots";
    fs::create_directories(out);
    struct Picture {
        const char* file;
        bool dark;
        int theme;
        Moment moment;
        std::uint64_t seed;
    } pictures[] = {
        {"theme1_light_flight.png", false, 1, Moment::MidFlight, 45},
        {"theme1_dark_great_shot.png", true, 1, Moment::GreatShotLanding, 42},
        {"theme2_flight.png", false, 2, Moment::MidFlight, 43},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        GameRun g(
            {.seed = p.seed, .width = 540, .height = 1170, .pictures = true, .darkMode = p.dark});
        g.WaitMenu();
        if (p.theme != 1) g.Theme(p.theme);
        Compose(g, p.moment);
        ASSERT_TRUE(g.Shot(out / p.file));
        EXPECT_LT(fs::file_size(out / p.file), 600u * 1024u);
    }
}
