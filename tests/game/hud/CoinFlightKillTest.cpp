// Coins in the air when the game is killed: a star coin collected just before a death sends its
// stars towards the counter while the death saves the run. The files on disk at that moment
// (what a kill leaves) are read by a fresh process of the game: the coins are there, once, and
// its counter shows them. The first game, left to run, lands its stars and quits without paying
// them a second time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/hud/GlobalUIManager.h"
#include "game/hud/StarCoinManagerUI.h"
#include "game/state/SaveLoad.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEnv = {"YORUNGE_GAME_SERVICES_SIGN_IN=off",
                                       "YORUNGE_WORLD_TIME_HOST=127.0.0.1:9",
                                       "SDL_AUDIODRIVER=dummy"};

nlohmann::json FreshState(const fs::path& data, const fs::path& logs) {
    const fs::path dump = logs / "dump.json";
    testutil::GameProcess p({"--headless", "--frames", "120", "--data-dir", data.string(),
                             "--dump-state", dump.string()},
                            logs / "fresh", kEnv);
    EXPECT_EQ(p.Wait(), 0) << p.Err();
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        if (e.path().filename() != "yorunge.lock") fs::copy(e.path(), to / e.path().filename());
}

TEST(CoinFlightKill, CoinsInTheAirAtADeathAreSavedOnceAndShownByAFreshProcess) {
    testutil::TempFolder logs;
    runtest::GameRun g;
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    GameManager& gm = *GameManager::instance();
    gm.gData.SetCoinAdedi(2);  // the multiplier runs: one star coin sends two stars
    const int before = gm.gData.Altin();
    StarCoinManagerUI& stars = *StarCoinManagerUI::instance();
    stars.CreateCoinStarUI(g.planetPos(g.next()), false, 1);
    g.Frames(3);
    ASSERT_EQ(stars.UcanYildizSayisi(), 2);
    // Enough points for the game-over screen, so the scene stays and its stars land.
    g.manager().oyuniciScore = 5;
    g.manager().YANDIN();
    SaveLoad::KayitlariBitir();
    ASSERT_GT(stars.UcanYildizSayisi(), 0) << "the death's save came while the stars flew";
    CopyFolder(g.dataDir(), logs / "killed");

    const nlohmann::json fresh = FreshState(logs / "killed", logs.path());
    ASSERT_TRUE(fresh.is_object());
    EXPECT_EQ(fresh["record"].value("_altin", -1), before + 2);
    EXPECT_EQ(fresh.value("coins_shown", -1), before + 2);

    // The first game lands its stars (the counter shows them one by one) and quits: the
    // balance it saves is the same, not paid again by the landings.
    g.Seconds(1.5f);
    EXPECT_EQ(stars.UcanYildizSayisi(), 0);
    EXPECT_EQ(gm.gData.Altin(), before + 2);
    EXPECT_EQ(GlobalUIManager::instance()->coinTextSimdikiMiktar(), before + 2);
    g.app().Quit();
    g.Frames(1);
    SaveLoad::KayitlariBitir();
    CopyFolder(g.dataDir(), logs / "quit");
    EXPECT_EQ(FreshState(logs / "quit", logs.path())["record"].value("_altin", -1), before + 2);
}

}  // namespace
