/*
 * Runs the level bar on a headless app with the real global state and a local board service, and
 * checks what it shows, stores and sends. Each fixture test writes the last shown total, the
 * current total and the stored level into the game state, then loads a menu scene whose bar picks
 * them up and counts from the first total to the second. The tests step frame by frame to compare
 * text, level and fill during the count, or switch the bar off partway. State has to be written
 * before the menu loads, and frames have to run before anything the scenes build can be used.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/services/LocalGameServices.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiFactory.h"
#include "game/core/UpdateManager.h"
#include "game/hud/LevelBar.h"
#include "game/state/GameManager.h"
#include "game/state/GlobalStateObjects.h"
#include "game/state/GooglePlayServiceManager.h"
#include "game/state/StateServices.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

/// The global objects and a signed-in local board service on a headless App (1/60 s frames);
/// Show() builds a menu with the bar over the record as the test left it.
class LevelBarTest : public ::testing::Test {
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
        engine::TweenManager::Install(*app);
        boards = dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Current());
        // Answers the name question at once, so signing in needs no name screen and finishes
        // within the few frames below.
        boards->askPlayerName = [](engine::LocalGameServices::NameAnswer a) { a("Ada"); };
        app->scenes().Register(
            "global", {.prepare = nullptr, .build = [](engine::Scene& s) {
                           s.CreateNode("UpdateManager").AddComponent<Kivra::UpdateManager>();
                           BuildGlobalStateObjects(s);
                       }});
        app->scenes().Register(
            "menu", {.prepare = nullptr, .build = [this](engine::Scene& s) {
                         engine::Node& c = engine::CreateCanvas(s, "menu");
                         bar = &c.AddComponent<LevelBar>();
                         bar->levelBarFilled = &engine::CreateImage(c, "bar", engine::Stretched(),
                                                                    engine::Color::White());
                         bar->levelNoTextTMP =
                             &engine::CreateLabel(c, "no", engine::Stretched(), "", 40);
                         bar->totalScoreTextTMP =
                             &engine::CreateLabel(c, "total", engine::Stretched(), "", 40);
                     }});
        // Loading takes effect as frames run, so GameManager's instance is fetched only after
        // them. Sign-in follows, because the bar's totals can reach a board only for a signed-in
        // player.
        app->scenes().LoadSceneAsync("global", engine::LoadMode::Additive);
        Frames(2);
        gm = GameManager::instance();
        GooglePlayServiceManager::GooglePlayServiceSignIn();
        Frames(6);
        ASSERT_TRUE(boards->IsAuthenticated());
    }
    // The app goes first, while the temporary folder holding its data still exists.
    void TearDown() override { app.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Flushing before each frame lets the board thread finish its work, so results do not
            // depend on how the threads are scheduled.
            boards->Flush();
            app->RunFrame();
        }
    }
    /// The menu shown with `shownBefore` as the last shown total and `total` now.
    void Show(int shownBefore, int total, int level = 0) {
        // Written before the load because the bar reads these values when it starts. The two
        // frames after the load already belong to the count, so a test may find it slightly under
        // way.
        gm->lastLevelXpScore = shownBefore;
        gm->gData.totalScore = total;
        gm->gData.level = level;
        app->scenes().LoadSceneAsync("menu", engine::LoadMode::Additive);
        Frames(2);
        ASSERT_NE(bar, nullptr);
    }
    std::vector<std::int64_t> TotalsSent() {
        std::vector<std::int64_t> out;
        // The answer arrives through a callback that fills the local `out`, so it has to come
        // within the four frames run below, before the function returns. Those frames also move a
        // running count forward.
        boards->ReadBoard(GooglePlayServiceManager::_totalScoreTableID(), 10,
                          [&](std::vector<engine::BoardEntry> rows) {
                              for (const auto& r : rows) out.push_back(r.score);
                          });
        Frames(4);
        return out;
    }
    float Fill() const { return bar->levelBarFilled->fillAmount(); }
    std::string Level() const { return bar->levelNoTextTMP->text(); }
    std::string Total() const { return bar->totalScoreTextTMP->text(); }

    testutil::TempFolder tmp;
    std::unique_ptr<engine::App> app;
    engine::LocalGameServices* boards = nullptr;
    GameManager* gm = nullptr;
    LevelBar* bar = nullptr;
};

TEST(LevelThresholds, EachLevelEndsWhereTheNextBegins) {
    const struct {
        int level;
        float lower, upper;
    } table[] = {{0, 0, 250},     {1, 250, 750}, {2, 750, 1500}, {3, 1500, 3000},
                 {4, 3000, 5000}, {5, 0, 1},     {6, 0, 1},      {-1, 0, 1}};
    // Levels 0 to 4 share their borders, so a total of exactly 250 is the start of level 1. Level
    // 5 and values outside the range have no next threshold and get the span 0 to 1.
    for (const auto& t : table) {
        const auto [lower, upper] = LevelBar::LevelEsikleri(t.level);
        EXPECT_EQ(lower, t.lower) << t.level;
        EXPECT_EQ(upper, t.upper) << t.level;
    }
}

TEST_F(LevelBarTest, AFirstLaunchShowsADashLevelZeroAndAnEmptyBarAndSendsNothing) {
    Show(0, 0);
    EXPECT_EQ(Total(), "-");
    EXPECT_EQ(Level(), "0");
    EXPECT_EQ(Fill(), 0);
    EXPECT_TRUE(TotalsSent().empty());
}

TEST_F(LevelBarTest, TheCountCrossesEachThresholdRaisingTheStoredLevelThere) {
    Show(200, 800);
    EXPECT_EQ(gm->lastLevelXpScore, 800) << "set when the count starts";
    EXPECT_EQ(TotalsSent(), std::vector<std::int64_t>{800});
    int lastShown = 200;
    // The limit of 170 frames, about 2.8 s, keeps a stuck count from hanging the test; the check
    // after the loop then reports it.
    for (int frame = 0; frame < 170 && bar->sayiyor(); ++frame) {
        Frames(1);
        const int shown = std::stoi(Total());
        EXPECT_GE(shown, lastShown) << "the count went backwards";
        lastShown = shown;
        // The stored level must follow the number on screen and not the final total: 249 is still
        // level 0, 250 is level 1 and 750 is level 2.
        const int expectedLevel = shown >= 750 ? 2 : shown >= 250 ? 1 : 0;
        ASSERT_EQ(gm->gData.level, expectedLevel) << "at " << shown;
        ASSERT_EQ(Level(), std::to_string(expectedLevel));
    }
    EXPECT_FALSE(bar->sayiyor());
    EXPECT_EQ(Total(), "800");
    // Level 2 runs from 750 to 1500, so 800 is 50 points into a span of 750, a fill of about
    // 0.067.
    EXPECT_NEAR(Fill(), 50.0f / 750.0f, 1e-4f);
}

TEST_F(LevelBarTest, AJumpPastTheLastThresholdReachesLevelFiveWithTheBarFullWhileTheTextCounts) {
    Show(100, 6000);
    bool sawFullWhileCounting = false;
    while (bar->sayiyor()) {
        Frames(1);
        // Picks the frames where level 5 is reached, at 5000 or more, while the text is still
        // short of 6000. The flag makes sure there was at least one, since otherwise the fill
        // check would never have run.
        if (gm->gData.level == 5 && bar->sayiyor() && Total() != "6000") {
            EXPECT_EQ(Fill(), 1);
            sawFullWhileCounting = true;
        }
    }
    EXPECT_TRUE(sawFullWhileCounting);
    EXPECT_EQ(Total(), "6000");
    EXPECT_EQ(Level(), "5");
    EXPECT_EQ(gm->gData.level, 5);
    EXPECT_EQ(Fill(), 1);
}

TEST_F(LevelBarTest, LeavingTheMenuMidCountAppliesEveryLevelUpAtOnce) {
    Show(200, 1600);
    Frames(10);
    // These two checks make the case meaningful: the count is still running and level 3, which
    // begins at 1500, has not been reached yet.
    ASSERT_TRUE(bar->sayiyor());
    ASSERT_LT(gm->gData.level, 3);
    // No frame follows, so switching the node off must itself finish the count, level-ups
    // included.
    bar->node().SetActive(false);
    EXPECT_EQ(gm->gData.level, 3) << "the stored level must match the total";
    EXPECT_EQ(bar->XPvalue, 1600);
}

TEST_F(LevelBarTest, AtLevelFiveTheBarIsFullAndAnOutOfRangeStoredLevelIsReadAsFive) {
    Show(9000, 9000, 5);
    EXPECT_EQ(Fill(), 1);
    EXPECT_EQ(Level(), "5");
    EXPECT_EQ(Total(), "9000");
    // Cleared because unloading destroys the bar; the check in Show() then proves that the second
    // menu built a new one.
    bar = nullptr;
    app->scenes().UnloadSceneAsync("menu");
    Frames(2);
    // The total differs from the last shown one this time, so the out-of-range level also goes
    // through a count. 200 frames, about 3.3 s, let it end.
    Show(9000, 9100, 17);
    Frames(200);
    EXPECT_EQ(Level(), "5");
    EXPECT_EQ(Total(), "9100");
    EXPECT_EQ(Fill(), 1);
}

}  // namespace
