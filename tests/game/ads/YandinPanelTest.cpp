// The game-over flow in the real game, headless: which stage a death leads to and when, the
// sheet under the score, the high-score panel, the two screens' timings and back-key rules,
// the continue (once per run, late rewards) and leaving by restart and home.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Label.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/RunStats.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/Kontroller.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/state/FaderScreenKod.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

YandinPanelKod& Yandin() {
    return *YandinPanelKod::instance();
}
ReklamliYandinCanvasKod& Teklif() {
    return *Yandin().reklamliYandinCanvasKod;
}
ReklamsizYandinCanvasKod& Bitti() {
    return *Yandin().reklamsizYandinCanvasKod;
}
inGameCanvasManagerKod& Hud() {
    return *inGameCanvasManagerKod::erisim;
}

/// Starts a run and kills it with `score` points after a stored best of `best`.
void Die(GameRun& g, int score, int best = 1000) {
    g.StartRun();
    if (::testing::Test::HasFatalFailure()) return;
    GameManager::instance()->gData.highscore = best;
    g.manager().oyuniciScore = score;
    g.manager().YANDIN();
}

/// Whether a scene change has begun (the fader covers the screen for it).
bool Ayriliyor() {
    FaderScreenKod* f = FaderScreenKod::instance();
    return f && f->mesgul();
}

/// Runs frames until the main scene has been loaded again; true when it was.
bool WaitReload(GameRun& g, const Manager* old) {
    return g.FramesUntil([old] { return Manager::instance && Manager::instance != old; }, 600);
}

void TapControl(GameRun& g, const std::string& path) {
    const std::optional<yorunge::Kontrol> k = yorunge::KontrolBul(g.app(), path);
    ASSERT_TRUE(k && k->interactable) << path << " is not shown";
    g.Tap(engine::Vec2{k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2});
}

struct StageCase {
    const char* name;
    int score;
    bool screen;
};

class DeathStage : public ::testing::TestWithParam<StageCase> {};

// Without a loaded continue advertisement every death worth a screen gets the plain one.
TEST_P(DeathStage, FlashThenAfterTheRealTimeWaitARestartOrThePlainScreen) {
    const StageCase c = GetParam();
    GameRun g({.seed = 31});
    Die(g, c.score);
    const Manager* run = &g.manager();
    // The wait is real time: a slowed game does not stretch it.
    g.app().SetTimeScale(0.25f);
    g.Seconds(0.55f);
    EXPECT_FALSE(Bitti().acik());
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Ayriliyor());
    EXPECT_FALSE(Hud().pauseButton->activeSelf()) << "no pause over a death";
    g.Seconds(0.1f);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_EQ(Bitti().acik(), c.screen);
    EXPECT_EQ(Yandin().HighScorePanel->activeSelf(), c.screen);
    EXPECT_EQ(Yandin().backdropAcik(), c.screen);
    EXPECT_EQ(Ayriliyor(), !c.screen);
    if (!c.screen) {
        ASSERT_TRUE(WaitReload(g, run));
        EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
        EXPECT_FALSE(Bitti().acik());
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, DeathStage,
                         ::testing::Values(StageCase{"Zero", 0, false}, StageCase{"One", 1, false},
                                           StageCase{"Two", 2, true}, StageCase{"Ten", 10, true},
                                           StageCase{"Eleven", 11, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YandinPanel, TheSheetLiesUnderTheScoreWhileTheScreensAreUp) {
    GameRun g({.seed = 32});
    g.StartRun();
    engine::WorldText& score = *Hud().puanTextTMP3D;
    const int before = score.sortingOrder();
    const engine::SpriteRenderer& sheet = *Yandin().YandinBgSiyahSprite;
    ASSERT_EQ(sheet.sortingLayer(), score.sortingLayer());
    GameManager::instance()->gData.highscore = 100;
    g.manager().oyuniciScore = 20;
    g.manager().YANDIN();
    g.Seconds(0.7f);
    ASSERT_TRUE(Bitti().acik());
    EXPECT_TRUE(sheet.enabled());
    EXPECT_EQ(score.sortingOrder(), YandinPanelKod::kPuanTextBackdropOrder);
    EXPECT_GT(score.sortingOrder(), sheet.sortingOrder());
    EXPECT_LT(before, sheet.sortingOrder());
    EXPECT_EQ(Yandin().previousPuanText3DsortingOrder, before);
}

struct RecordCase {
    const char* name;
    int score;
    int best;
    const char* shown;
    bool badge;
};

class HighScorePanel : public ::testing::TestWithParam<RecordCase> {};

TEST_P(HighScorePanel, ShowsTheStoredBestAndTheBadgeOnlyForABeatenOne) {
    const RecordCase c = GetParam();
    GameRun g({.seed = 33});
    Die(g, c.score, c.best);
    g.Seconds(0.7f);
    ASSERT_TRUE(Yandin().HighScorePanel->activeInHierarchy());
    EXPECT_EQ(Yandin().highscoreTextTMP->text(), c.shown);
    EXPECT_EQ(Yandin().yeniHighSkorImg->activeInHierarchy(), c.badge);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HighScorePanel,
    ::testing::Values(RecordCase{"Beaten", 37, 24, "37", true},
                      RecordCase{"Tied", 24, 24, "24", false},
                      RecordCase{"Short", 12, 1250, "1250", false},
                      RecordCase{"FirstEver", 5, 0, "5", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainScreen, PiecesPopInOneAfterAnotherAndTheFirstBackDoublesTheirSpeed) {
    GameRun g({.seed = 34});
    Die(g, 20);
    g.Seconds(0.6f);
    g.Frames(1);
    ASSERT_TRUE(Bitti().acik());
    engine::Node& pieces = *Bitti().cocuklar;
    const std::size_t n = pieces.childCount();
    ASSERT_GE(n, 3u);
    for (std::size_t i = 0; i < n; ++i) EXPECT_LT(pieces.child(i).localScale().x, 0.05f) << i;
    EXPECT_TRUE(Bitti().isBackButonTweenBekle());
    // 0.15 s in: the first piece (0.1 s delay) grows, the second (0.2 s) has not started.
    g.Seconds(0.15f);
    EXPECT_GT(pieces.child(0).localScale().x, 0.2f);
    EXPECT_LT(pieces.child(1).localScale().x, 0.05f);
    g.PressBack();
    EXPECT_TRUE(Bitti().acik()) << "the first back only hurries the pop-in";
    EXPECT_FALSE(Ayriliyor());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
    for (const engine::Tween& t : Bitti().childTweenList())
        if (t.IsActive() && !t.IsComplete()) EXPECT_FLOAT_EQ(t.TimeScale(), 2.0f);
    // At normal speed the last piece ends 0.1 n + 0.2 s after the opening; at double speed
    // from 0.18 s on it ends well before that.
    const float normal = 0.1f * static_cast<float>(n) + 0.2f;
    g.Seconds(0.18f + (normal - 0.18f) / 2 + 0.05f);
    EXPECT_FALSE(Bitti().isBackButonTweenBekle());
    EXPECT_TRUE(Bitti().childTweenList().empty());
    for (std::size_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(pieces.child(i).localScale().x, 1.0f) << i;
    const Manager* run = &g.manager();
    g.PressBack();
    EXPECT_TRUE(Ayriliyor()) << "the second back goes home";
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
}

TEST(PlainScreen, ABackAfterThePopInGoesHomeAtOnce) {
    GameRun g({.seed = 35});
    Die(g, 20);
    g.Seconds(1.6f);
    ASSERT_FALSE(Bitti().isBackButonTweenBekle());
    const Manager* run = &g.manager();
    g.PressBack();
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
    EXPECT_FLOAT_EQ(g.app().time().timeScale, 1.0f);
}

struct LeaveCase {
    const char* name;
    const char* control;
    MenuState state;
};

class PlainScreenButtons : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PlainScreenButtons, RestartAndHomeReloadTheSceneWithTheContinueUnused) {
    const LeaveCase c = GetParam();
    GameRun g({.seed = 36});
    Die(g, 20);
    g.Seconds(1.6f);
    Hud().ReklamIzleDevamKULLANILDI = true;
    const Manager* run = &g.manager();
    TapControl(g, c.control);
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, c.state);
    EXPECT_FALSE(Hud().ReklamIzleDevamKULLANILDI);
    EXPECT_FALSE(Bitti().acik());
    EXPECT_FALSE(Yandin().backdropAcik());
    EXPECT_FALSE(Yandin().HighScorePanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PlainScreenButtons,
    ::testing::Values(
        LeaveCase{"Restart",
                  "ReklamsizYandinCanvas/icerik/YenidenBaslaButtonHucre/YenidenBaslaButton",
                  MenuState::Game},
        LeaveCase{"Home", "ReklamsizYandinCanvas/icerik/AnaMenuButtonHucre/AnaMenuButton",
                  MenuState::MainMenu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Continue, ALateRewardAfterTheOfferTimedOutContinuesAndTakesThePlainScreenAway) {
    GameRun g({.seed = 37});
    Die(g, 20);
    g.Seconds(1.6f);
    ASSERT_TRUE(Bitti().acik());
    const int before = Hud().puanTextTMP3D->sortingOrder();
    ASSERT_EQ(before, YandinPanelKod::kPuanTextBackdropOrder);
    const std::int64_t continues = RunStats::Get().continues;
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    EXPECT_FALSE(g.manager().isDead);
    EXPECT_TRUE(Hud().ReklamIzleDevamKULLANILDI);
    EXPECT_FALSE(Bitti().acik());
    EXPECT_FALSE(Bitti().node().activeSelf());
    EXPECT_FALSE(Yandin().backdropAcik());
    EXPECT_FALSE(Yandin().HighScorePanel->activeSelf());
    EXPECT_EQ(Hud().puanTextTMP3D->sortingOrder(), Yandin().previousPuanText3DsortingOrder);
    EXPECT_NE(Hud().puanTextTMP3D->sortingOrder(), YandinPanelKod::kPuanTextBackdropOrder);
    EXPECT_TRUE(Hud().pauseButton->activeSelf());
    EXPECT_EQ(RunStats::Get().continues, continues + 1);
    EXPECT_EQ(g.manager().oyuniciScore, 20);
    // The plain screen left the back-button stack with it: the back key pauses the run
    // instead of sending the player home from a screen no longer shown.
    EXPECT_EQ(StackBackButton<CanvasBackStackBase>::Count(), 0);
    g.PressBack();
    EXPECT_FALSE(Ayriliyor());
    EXPECT_TRUE(Hud().paused());
    g.PressBack();
    EXPECT_FALSE(Hud().paused());
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.player().playerState, Hareket::PlayerState::Donuyor);
}

TEST(Continue, OnePerRunAndARewardForALiveRunDoesNothing) {
    GameRun g({.seed = 38});
    Die(g, 20);
    g.Seconds(1.6f);
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    ASSERT_FALSE(g.manager().isDead);
    const std::int64_t continues = RunStats::Get().continues;
    // A second reward while the run goes on: nothing moves.
    const engine::Vec3 at = g.player().node().localPosition();
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    EXPECT_EQ(g.player().node().localPosition(), at);
    EXPECT_EQ(RunStats::Get().continues, continues);
    // A second death in the same run: the plain screen, and no second continue.
    g.manager().oyuniciScore = 40;
    g.manager().YANDIN();
    g.Seconds(0.7f);
    EXPECT_TRUE(Bitti().acik());
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Yandin().TeklifYapilirMi());
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    EXPECT_TRUE(g.manager().isDead);
    EXPECT_TRUE(Bitti().acik());
    EXPECT_EQ(RunStats::Get().continues, continues);
}

TEST(OfferScreen, BackIsRefusedForTwoPointThreeSecondsThenClosesIntoThePlainScreen) {
    GameRun g({.seed = 39});
    Die(g, 20);
    g.Seconds(0.7f);
    Bitti().Kaldir();
    Teklif().CanvasAC_KAPAT(true);
    ASSERT_TRUE(Teklif().acik());
    engine::Node& reddet = Teklif().reklamsizYenidenBaslatTextButon->node();
    EXPECT_FLOAT_EQ(Teklif().reklamSayaciYandinPanel->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(reddet.localScale().x, 0.0f);
    for (int i = 0; i < 3; ++i) {
        g.Seconds(0.6f);
        g.PressBack();
        EXPECT_TRUE(Teklif().acik()) << "back " << i;
        EXPECT_FALSE(Hud().paused());
    }
    g.Seconds(2.0f - 3 * (0.6f + 2.0f / 60) - 0.05f);
    EXPECT_FLOAT_EQ(reddet.localScale().x, 0.0f) << "the decline waits 2 s";
    g.Seconds(0.2f);
    EXPECT_GT(reddet.localScale().x, 0.2f);
    EXPECT_TRUE(Teklif().BackButonTiklamaEngelle());
    g.Seconds(0.2f);
    EXPECT_FALSE(Teklif().BackButonTiklamaEngelle());
    EXPECT_NEAR(Teklif().reklamSayaciYandinPanel->fillAmount(), 2.35f / 8.0f, 0.01f);
    g.PressBack();
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Teklif().node().activeSelf());
    EXPECT_TRUE(Bitti().acik());
    EXPECT_FALSE(Ayriliyor());
}

TEST(OfferScreen, ClosesByItselfAfterEightSecondsIntoThePlainScreen) {
    GameRun g({.seed = 40});
    Die(g, 20);
    g.Seconds(0.7f);
    Bitti().Kaldir();
    Teklif().CanvasAC_KAPAT(true);
    g.Seconds(7.9f);
    EXPECT_TRUE(Teklif().acik());
    EXPECT_NEAR(Teklif().reklamSayaciYandinPanel->fillAmount(), 7.9f / 8.0f, 0.01f);
    g.Seconds(0.15f);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
    EXPECT_TRUE(Teklif().Btn_ReklamIzleDevamBtn->onClick.Empty());
}

TEST(OfferScreen, TheDeclineButtonClosesItIntoThePlainScreen) {
    GameRun g({.seed = 41});
    Die(g, 20);
    g.Seconds(0.7f);
    Bitti().Kaldir();
    Teklif().CanvasAC_KAPAT(true);
    g.Seconds(2.4f);
    TapControl(g, "ReklamliYandinCanvas/icerik/panel/ReddetButton");
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
    EXPECT_FALSE(Ayriliyor());
}

}  // namespace
