// The pause screen and the board screen against stored references (270 x 585).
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
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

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
    // A failed shot ends the test here, so the comparison is not run on a file that was not
    // written.
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_pause_270x585.png");
}

TEST(HudLook, BoardScreen) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true, .signIn = true});
    runtest::FillBoards(g);
    // One fixed day for every row, so the picture does not change with the calendar.
    sqlite3* other = nullptr;
    // A second connection to the game's own boards.db. The UPDATE has no WHERE and reaches only
    // rows already stored, so it has to come after FillBoards and before OpenBoards.
    ASSERT_EQ(sqlite3_open((g.dataDir() / "boards.db").c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "UPDATE scores SET time = 1766577600", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the boards open, so the test no longer holds the database.
    sqlite3_close(other);
    runtest::OpenBoards(g);
    const fs::path shot = g.folder() / "boards.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_boards_270x585.png");
}

}  // namespace
