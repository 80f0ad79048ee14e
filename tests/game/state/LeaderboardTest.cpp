/*
 * Runs the global game objects against the local game services and checks how sign-in, high score
 * reports and the board button work together. SetUp turns sign-in on in the build settings, and
 * its callbacks count how often a name is asked for and the boards are shown. The tests act
 * through the game manager or GooglePlayServiceManager, call Frames() so that the services and the
 * game can exchange their answers, and then read the board back with Best().
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/services/LocalGameServices.h"
#include "game/core/UpdateManager.h"
#include "game/state/GameManager.h"
#include "game/state/GlobalStateObjects.h"
#include "game/state/GooglePlayServiceManager.h"
#include "game/state/StateServices.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

/// The global objects on a headless App whose game services are the real local ones, in a
/// temp data folder; the name screen answers with `typedName`.
class Leaderboards : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::AppOptions o;
        o.headless = true;
        o.dataDir = tmp.path().string();
        app = std::make_unique<engine::App>(o);
        StateServicesDef def;
        def.buildSettings = BuildSettings::Load();
        def.buildSettings->Set(BuildSettings::kGameServicesSignIn, "on");
        RegisterStateServices(*app, std::move(def));
        // The cast gives null if some other implementation is registered; the assertion then ends
        // the set-up and the test body does not run.
        boards = dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Current());
        ASSERT_NE(boards, nullptr);
        boards->askPlayerName = [this](engine::LocalGameServices::NameAnswer answer) {
            ++asked;
            answer(typedName);
        };
        boards->showBoards = [this] { ++shown; };
        app->scenes().Register(
            "global", {.prepare = nullptr, .build = [](engine::Scene& s) {
                           s.CreateNode("UpdateManager").AddComponent<Kivra::UpdateManager>();
                           BuildGlobalStateObjects(s);
                       }});
        app->scenes().LoadSceneAsync("global", engine::LoadMode::Additive);
        Frames();
        gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override { app.reset(); }
    void Frames(int n = 6) {
        for (int i = 0; i < n; ++i) {
            // Flushing first lets the frame after it take up what the boards have finished.
            // Several rounds leave room for steps that follow one another.
            if (boards) boards->Flush();
            app->RunFrame();
        }
    }
    std::vector<std::int64_t> Best() {
        std::vector<std::int64_t> out;
        // The callback writes into the local list by reference, so the frames below must run
        // before the list is returned.
        boards->ReadBoard(GooglePlayServiceManager::_highScoreTableID(), 10,
                          [&](std::vector<engine::BoardEntry> rows) {
                              for (const auto& r : rows) out.push_back(r.score);
                          });
        Frames();
        return out;
    }

    testutil::TempFolder tmp;
    std::unique_ptr<engine::App> app;
    engine::LocalGameServices* boards = nullptr;
    GameManager* gm = nullptr;
    // Left empty, so a request for a name would be answered with none.
    std::optional<std::string> typedName;
    int asked = 0, shown = 0;
};

// A first start asks nothing: the silent sign-in makes the player under a name of the game's
// ("Player 4821"). Signed out, a best is kept in the record but reported nowhere, and the next
// sign-in's best is.
TEST_F(Leaderboards, AFirstStartSignsInWithoutAskingAndABestWhileSignedOutIsNotReported) {
    // Must exist before the sign-in starts, or its message would be missed.
    engine::LogCapture log;
    gm->AnaMenuStartOnlyFirst();
    Frames();
    EXPECT_TRUE(log.Contains("ProcessAuthentication success"));
    EXPECT_EQ(asked, 0) << "the name screen stood between a first start and the first run";
    ASSERT_TRUE(boards->IsAuthenticated());
    // Either word may stand in front of a number from 1000 to 9999.
    EXPECT_TRUE(std::regex_match(boards->playerName(), std::regex("(Player|Oyuncu) [1-9][0-9]{3}")))
        << boards->playerName();

    boards->SignOut();
    Frames();
    EXPECT_TRUE(gm->SetNewHighScoreCheck(50));
    EXPECT_EQ(gm->gData.highscore, 50);
    Frames();
    EXPECT_TRUE(Best().empty());

    GooglePlayServiceManager::GooglePlayServiceSignIn();
    Frames();
    EXPECT_TRUE(boards->IsAuthenticated());
    EXPECT_EQ(asked, 0);
    // The record has held 50 since the signed-out run, so signing in does not make that score new
    // again; 80 is the first to beat it.
    EXPECT_FALSE(gm->SetNewHighScoreCheck(50)) << "an equal score is no new best";
    EXPECT_TRUE(gm->SetNewHighScoreCheck(80));
    Frames();
    EXPECT_EQ(Best(), std::vector<std::int64_t>{80});
}

TEST_F(Leaderboards, TheBoardButtonWhileSignedOutStartsSignInAndStillOpensTheBoards) {
    // SetUp stops before AnaMenuStartOnlyFirst, so the player is still signed out here.
    GooglePlayServiceManager::ShowLeaderboardUI();
    // Read before another frame runs, so the boards must open within the call itself.
    EXPECT_EQ(shown, 1) << "the boards wait for the sign-in";
    Frames();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(boards->IsAuthenticated());
    // Signed in, the button only opens the boards.
    GooglePlayServiceManager::ShowLeaderboardUI();
    Frames();
    // One more than before: the finished sign-in did not open the boards a second time.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(asked, 0);
}

}  // namespace
