// The first runs teach the tap, in the real game: the hint follows the orbit (it grows while a
// tap would fly at the next planet), leaves after the
// run's first landings, and never comes back once the save holds enough landings (a fresh
// process reads them); a run too short for the game-over screens says why it restarted, the
// first few times only.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/YandinPanelKod.h"
#include "game/hud/DokunIpucuKod.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

DokunIpucuKod& Hint() {
    DokunIpucuKod* hint =
        inGameCanvasManagerKod::erisim->node().GetComponentInChildren<DokunIpucuKod>(true);
    EXPECT_NE(hint, nullptr);
    return *hint;
}

GameData& Record() {
    return GameManager::instance()->gData;
}

/// Over a little more than one turn: whether the hint was ever grown and ever settled while
/// shown, and whether it was grown only while the character faced the next planet.
struct Turn {
    bool grown = false, settled = false, grownFacingAway = false, shown = false;
};
Turn WatchOneTurn(GameRun& g) {
    Turn t;
    for (int i = 0; i < 200; ++i) {
        g.Frames(1);
        DokunIpucuKod& hint = Hint();
        const float a = hint.ipucu->alpha();
        const float scale = hint.ipucu->node().localScale().x;
        t.shown = t.shown || a > 0;
        if (scale >= DokunIpucuKod::kBuyuk - 1e-4f) {
            t.grown = true;
            // Growing takes a few frames, so it is full only well inside the facing.
            if (!DokunIpucuKod::SiradakiGezegeneBakiyor(hint.hedefYaricap))
                t.grownFacingAway = true;
        }
        if (a >= 0.999f && scale == 1.0f) t.settled = true;
    }
    return t;
}

TEST(FirstRuns, TheHintFollowsTheOrbitLeavesAfterTwoLandingsAndCountsThemInTheSave) {
    testutil::TempFolder kept;
    {
        GameRun g({.seed = 4});
        g.StartRun();
        g.ClearObstacles();
        const Turn first = WatchOneTurn(g);
        EXPECT_TRUE(first.grown) << "never grew while facing the next planet";
        EXPECT_TRUE(first.settled) << "never settled, shown whole, while facing elsewhere";
        EXPECT_FALSE(first.grownFacingAway);
        for (int jump = 0; jump < 2; ++jump) {
            ASSERT_TRUE(g.JumpTo(g.next()));
            ASSERT_TRUE(g.WaitLanding());
            ASSERT_TRUE(g.WaitRecycled());
            g.ClearObstacles();
        }
        EXPECT_EQ(Record().inisSayisi, 2);
        g.Frames(20);
        EXPECT_FALSE(WatchOneTurn(g).shown) << "the hint stayed after the run's first landings";

        // Four landings more, in another run, reach the count after which it never shows.
        Record().inisSayisi = DokunIpucuKod::kIpucuInisSiniri - 1;
        ASSERT_TRUE(g.JumpTo(g.next()));
        ASSERT_TRUE(g.WaitLanding());
        EXPECT_EQ(Record().inisSayisi, DokunIpucuKod::kIpucuInisSiniri);
        g.app().Quit();
        g.Frames(1);
        for (const auto& e : fs::directory_iterator(g.dataDir()))
            if (e.path().filename() != "yorunge.lock") fs::copy(e.path(), kept.path());
    }
    // A fresh start on the same save: the player knows the tap.
    GameRun again({.seed = 4, .prepareData = [&kept](const fs::path& data) {
                       for (const auto& e : fs::directory_iterator(kept.path()))
                           fs::copy(e.path(), data / e.path().filename());
                   }});
    again.StartRun();
    EXPECT_EQ(Record().inisSayisi, DokunIpucuKod::kIpucuInisSiniri);
    EXPECT_FALSE(WatchOneTurn(again).shown) << "the hint came back for a player who knows the tap";
}

// A run under the game-over score restarts at once; the first few times the next run says why.
TEST(FirstRuns, AShortRunSaysWhyItRestartedTheFirstFewTimes) {
    GameRun g({.seed = 6});
    g.StartRun();
    for (int run = 0; run <= DokunIpucuKod::kKisaTurAciklamaSiniri; ++run) {
        SCOPED_TRACE(run);
        Manager* before = Manager::instance;
        ASSERT_LT(g.manager().oyuniciScore, YandinPanelKod::kEkransizSkor);
        g.manager().YANDIN();
        ASSERT_TRUE(g.FramesUntil(
            [before] {
                return Manager::instance && Manager::instance != before &&
                       Manager::instance->player->playerState == Hareket::PlayerState::Donuyor;
            },
            240))
            << "no new run";
        const bool explained = run < DokunIpucuKod::kKisaTurAciklamaSiniri;
        EXPECT_EQ(Hint().kisaTur->alpha() > 0.99f, explained);
        EXPECT_EQ(Record().kisaTurAciklamaSayisi,
                  std::min(run + 1, DokunIpucuKod::kKisaTurAciklamaSiniri));
        g.Seconds(DokunIpucuKod::kKisaTurSure + 0.1f);
        EXPECT_EQ(Hint().kisaTur->alpha(), 0.0f) << "the explanation stays too long";
    }
}

}  // namespace
