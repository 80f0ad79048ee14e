// The pause screen and the board screen against stored references (270 x 585), and, with
// YORUNGE_SHOT_DIR set, full-size pictures of the HUD's screens for people to look at: a run
// with its score and record banner, the pause screen in light and dark mode, the menu's level
// bar mid-count, the name screen and the board screen in both languages.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/services/LocalGameServices.h"
#include "game/hud/LevelBar.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/screens/UIManager.h"
#include "game/state/GooglePlayServiceManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

engine::LocalGameServices& Boards() {
    return *dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Current());
}

/// Frames while the boards' thread catches up.
void Settle(GameRun& g, int frames = 6) {
    for (int i = 0; i < frames; ++i) {
        Boards().Flush();
        g.Frames(1);
    }
}

/// The first menu with the name screen up (sign-in on); `name` typed over the suggestion.
void TypeName(GameRun& g, const std::string& name) {
    engine::Input& input = *engine::Input::Current();
    for (int i = 0; i < 30; ++i) input.TextBackspace();
    input.TypeText(name);
    g.Frames(2);
}

/// Signed in as Ada with two best scores and three totals on the boards.
void FillBoards(GameRun& g) {
    g.WaitMenu();
    Settle(g);
    TypeName(g, "Ada");
    engine::Input::Current()->TextSubmit();
    Settle(g);
    ASSERT_TRUE(Boards().IsAuthenticated());
    for (int s : {38, 124}) GooglePlayServiceManager::SendHighScoreGoogle(s);
    for (int s : {240, 810, 1960}) GooglePlayServiceManager::SendTotalScoreGoogle(s);
    Settle(g, 20);
}

void OpenBoards(GameRun& g) {
    UIManager::instance()->ShowGoogleLeaderboardUIButton();
    Settle(g, 30);
}

void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference,
                                     fs::path(reference).replace_extension(".actual.png"));
}

TEST(HudLook, PauseScreen) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    g.StartRun();
    g.Tap(*inGameCanvasManagerKod::erisim->pauseButton);
    g.Frames(20);
    const fs::path shot = g.folder() / "pause.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_pause_270x585.png");
}

TEST(HudLook, BoardScreen) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true, .signIn = true});
    FillBoards(g);
    // One fixed day for every row, so the picture does not change with the calendar.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((g.dataDir() / "boards.db").c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "UPDATE scores SET time = 1766577600", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    OpenBoards(g);
    const fs::path shot = g.folder() / "boards.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_boards_270x585.png");
}

TEST(HudLook, WritesThePicturesToLookAt) {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set YORUNGE_SHOT_DIR to write the pictures";
    const fs::path out(dir);
    const int w = 1080, h = 2340;
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true});
        g.StartRun();
        g.manager().oyuniciScore = 57;
        inGameCanvasManagerKod::erisim->scoreYazdir(57);
        inGameCanvasManagerKod::erisim->OyunIcıRekorTextAcTween();
        inGameCanvasManagerKod::erisim->OyunIcıRekorTextKapatTween();
        g.Seconds(0.6f);
        g.Shot(out / "hud_run_record.png");
        inGameCanvasManagerKod::erisim->pauseGame();
        g.Frames(10);
        g.Shot(out / "hud_pause_light.png");
    }
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true, .darkMode = true});
        g.StartRun();
        inGameCanvasManagerKod::erisim->pauseGame();
        g.Frames(10);
        g.Shot(out / "hud_pause_dark.png");
    }
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true});
        g.WaitMenu();
        // The menu again after runs that took the total from 200 to 900.
        GameManager::instance()->lastLevelXpScore = 200;
        GameManager::instance()->gData.totalScore = 900;
        GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
        g.Seconds(2.2f);
        g.Shot(out / "menu_level_bar_counting.png");
    }
    for (const char* lang : {"tr", "en"}) {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true, .signIn = true});
        engine::Localization::Current()->SelectCode(lang);
        g.WaitMenu();
        Settle(g, 20);
        g.Shot(out / (std::string("sign_in_") + lang + ".png"));
        FillBoards(g);
        OpenBoards(g);
        g.Shot(out / (std::string("boards_") + lang + ".png"));
    }
}

}  // namespace
