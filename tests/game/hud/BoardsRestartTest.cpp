// The boards fill from real runs and outlive the game: a first start signs the player in
// under a made name without asking, and the player dies with a best score; a fresh process of
// the game on the same folder signs in without asking and finds the board as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/input/Input.h"
#include "engine/platform/FileUtil.h"
#include "engine/services/LocalGameServices.h"
#include "game/state/GooglePlayServiceManager.h"
#include "game/state/StateServices.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

/// The best-score rows in the boards file, read as another program would.
std::vector<std::pair<std::string, std::int64_t>> BestRows(const fs::path& db) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return out;
    }
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(h, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC",
                       -1, &q, nullptr);
    const std::string board = "yorunge_best_score";
    sqlite3_bind_text(q, 1, board.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                         sqlite3_column_int64(q, 1));
    sqlite3_finalize(q);
    sqlite3_close(h);
    return out;
}

TEST(BoardsRestart, ARunsBestReachesTheBoardAndAFreshProcessFindsItAndThePlayer) {
    testutil::TempFolder kept;
    int best = 0;
    std::string made;
    {
        runtest::GameRun g({.seed = 3, .signIn = true});
        g.WaitMenu();
        auto& boards = *dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Current());
        for (int i = 0; i < 10; ++i) {
            boards.Flush();
            g.Frames(1);
        }
        // Nothing stands between the first menu and the first run: the player is signed in
        // under a made name, and no screen waits for typing.
        engine::Input& input = *engine::Input::Current();
        EXPECT_FALSE(input.textInputWanted()) << "the name screen opened on a first start";
        ASSERT_TRUE(boards.IsAuthenticated());
        made = boards.playerName();
        EXPECT_TRUE(std::regex_match(made, std::regex("(Player|Oyuncu) [0-9]{4}"))) << made;

        // A real run: two landings, then a death with the best score.
        g.StartRun();
        g.ClearObstacles();
        for (int jump = 0; jump < 2; ++jump) {
            ASSERT_TRUE(g.JumpTo(g.next()));
            ASSERT_TRUE(g.WaitLanding());
            ASSERT_TRUE(g.WaitRecycled());
        }
        best = g.manager().oyuniciScore;
        ASSERT_GT(best, 0);
        g.manager().YANDIN();
        g.Frames(5);
        boards.Flush();
        EXPECT_EQ(GameManager::instance()->gData.highscore, best);
        g.app().Quit();
        g.Frames(1);
        // The folder outlives the in-process game.
        for (const auto& e : fs::directory_iterator(g.dataDir()))
            if (e.path().filename() != "yorunge.lock") fs::copy(e.path(), kept.path());
    }
    const auto rows = BestRows(kept / "boards.db");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::int64_t>{made, best}));

    const fs::path dump = kept / "dump.json", log = kept / "log.txt";
    const std::string cmd =
        "YORUNGE_GAME_SERVICES_SIGN_IN=on YORUNGE_WORLD_TIME_HOST=127.0.0.1:9 "
        "SDL_AUDIODRIVER=dummy " +
        std::string(YORUNGE_BINARY) + " --headless --frames 120 --data-dir '" +
        kept.path().string() + "' --dump-state '" + dump.string() + "' > '" + log.string() +
        "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = engine::ReadWholeFile(log).value_or("");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    const auto state = nlohmann::json::parse(engine::ReadWholeFile(dump).value_or("{}"));
    EXPECT_EQ(state.value("signed_in", false), true) << out;
    EXPECT_NE(out.find("ProcessAuthentication success"), std::string::npos) << out;
    EXPECT_EQ(BestRows(kept / "boards.db"), rows);
    EXPECT_FALSE(fs::exists(kept / "boards.db.unreadable"));
}

}  // namespace
