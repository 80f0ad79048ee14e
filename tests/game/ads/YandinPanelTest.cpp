// The game-over flow in the real game, headless: which stage a death leads to and when, the
// sheet under the score, the high-score panel, the two screens' timings and back-key rules,
// the continue (once per run, late rewards) and leaving by restart and home.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/services/SimulatedAds.h"
#include "engine/ui/Label.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/Kontroller.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/RunStats.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;
using runtest::GameRunDef;

/// A game on a simulated ad network that fills every load (or none), answers loads after
/// `delayMs` and pays after `watchSeconds` of watching.
GameRunDef Network(std::uint64_t seed, double fill = 1, int watchSeconds = 2, int delayMs = 300) {
    // The lambda copies the arguments because it runs after this function has returned, when
    // references to them would dangle.
    return {.seed = seed, .settings = [=](BuildSettings& s) {
                s.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
                s.Set(BuildSettings::kSimulatedAdLoadDelayMs, std::to_string(delayMs));
                s.Set(BuildSettings::kSimulatedAdWatchSeconds, std::to_string(watchSeconds));
            }};
}

engine::SimulatedAds& Sdk() {
    // Needs a running game whose current ads object is the simulated one; for any other kind the
    // cast gives null.
    return *dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
}

bool ReklamVar() {
    // With no manager the answer is false, so this can be polled on frames where none exists.
    return AdMobManager::instance() && AdMobManager::instance()->_devamEtRewardedAdReklamVarMi();
}

YandinPanelKod& Yandin() {
    // Looked up afresh on each call, as are the three accessors below, so after a scene reload
    // they give the new scene's objects. A reference kept from before the reload must not be used.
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

/// Starts a run and kills it with `score` points after a stored best of `best`; with `ad`,
/// once the continue advertisement has loaded.
void Die(GameRun& g, int score, int best = 1000, bool ad = false) {
    g.StartRun();
    // A failed ASSERT inside a helper leaves only that helper, so the flag is checked before going
    // on with a run that never started.
    if (::testing::Test::HasFatalFailure()) return;
    if (ad) {
        // The 600 frames are an upper limit; the wait ends on the first frame with an
        // advertisement ready.
        ASSERT_TRUE(g.FramesUntil(ReklamVar, 600)) << "the continue advertisement never loaded";
    }
    // Both numbers are written directly instead of being played for, and must be in place before
    // YANDIN, since the stage, the shown best and the badge all follow from them.
    GameManager::instance()->gData.highscore = best;
    g.manager().oyuniciScore = score;
    g.manager().YANDIN();
}

/// Whether a scene change has begun (the fader covers the screen for it).
bool Ayriliyor() {
    FaderScreenKod* f = FaderScreenKod::instance();
    // With no fader in the scene nothing counts as leaving.
    return f && f->mesgul();
}

/// Runs frames until the main scene has been loaded again; true when it was.
bool WaitReload(GameRun& g, const Manager* old) {
    // The old pointer is only compared, never followed, so it may outlive its Manager. Callers
    // take it before the action that leaves the scene. The null test skips frames on which no
    // Manager is set.
    return g.FramesUntil([old] { return Manager::instance && Manager::instance != old; }, 600);
}

// Paths of node names from the canvas down; renaming a node on the way breaks the lookup. The
// second belongs to the simulated advertisement's own screen, which stays up after the reward
// until it is closed.
constexpr const char* kDevamButon = "ReklamliYandinCanvas/icerik/panel/ReklamIzleDevamButton";
constexpr const char* kReklamKapat = "SimulatedAdScreen/CloseButton";

void TapControl(GameRun& g, const std::string& path) {
    // A control that is not found and one that is found but disabled both stop here, so no tap
    // lands on whatever else lies at that spot. The tap goes to the middle of the control's
    // rectangle.
    const std::optional<yorunge::Kontrol> k = yorunge::KontrolBul(g.app(), path);
    ASSERT_TRUE(k && k->interactable) << path << " is not shown";
    g.Tap(engine::Vec2{k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2});
}

// Restart reloads the scene without showing any screen; Plain and Offer each open one of the two
// screens.
enum class Stage { Restart, Plain, Offer };

struct StageCase {
    const char* name;
    int score;
    /// The network fills: the continue advertisement is loaded when the player dies.
    bool ad;
    Stage stage;
};

class DeathStage : public ::testing::TestWithParam<StageCase> {};

// The two checks, at 0.55 s and 0.65 s, close in on the 0.6 s wait from both sides: nothing may
// have happened at the first, and exactly one outcome at the second. At a quarter speed, a wait in
// game time would have counted only about 0.16 s by then, and the second check would fail.
TEST_P(DeathStage, FlashThenAfterTheRealTimeWaitARestartOrAScreen) {
    const StageCase c = GetParam();
    GameRun g(Network(31, c.ad ? 1 : 0));
    Die(g, c.score, 1000, c.ad);
    // Confirms the network did what the case asks for; otherwise a case meant to have an
    // advertisement could reach the plain screen merely for lack of one.
    ASSERT_EQ(ReklamVar(), c.ad);
    const Manager* run = &g.manager();
    // The wait is real time: a slowed game does not stretch it.
    g.app().SetTimeScale(0.25f);
    g.Seconds(0.55f);
    EXPECT_FALSE(Bitti().acik());
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Ayriliyor());
    EXPECT_FALSE(Hud().pauseButton->activeSelf()) << "no pause over a death";
    g.Seconds(0.1f);
    const bool screen = c.stage != Stage::Restart;
    EXPECT_EQ(Teklif().acik(), c.stage == Stage::Offer);
    EXPECT_EQ(Bitti().acik(), c.stage == Stage::Plain);
    // The high-score panel and the backdrop belong to both screens, so they follow whether any
    // screen opened, not which one.
    EXPECT_EQ(Yandin().HighScorePanel->activeSelf(), screen);
    EXPECT_EQ(Yandin().backdropAcik(), screen);
    EXPECT_EQ(Ayriliyor(), !screen);
    if (!screen) {
        ASSERT_TRUE(WaitReload(g, run));
        // The short way out goes straight into a new run and does not stop at the main menu.
        EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
        EXPECT_FALSE(Bitti().acik());
    }
}

// The cases sit on both sides of two limits. A score of 1 restarts and 2 opens a screen; with an
// advertisement ready, 10 still gets the plain screen and 11 the offer. At 11 without an
// advertisement the plain screen comes instead. The stored best is 1000 throughout, so no case is
// a record.
INSTANTIATE_TEST_SUITE_P(Scores, DeathStage,
                         ::testing::Values(StageCase{"ZeroWithAnAd", 0, true, Stage::Restart},
                                           StageCase{"One", 1, false, Stage::Restart},
                                           StageCase{"TwoWithAnAd", 2, true, Stage::Plain},
                                           StageCase{"TenWithAnAd", 10, true, Stage::Plain},
                                           StageCase{"ElevenWithoutAnAd", 11, false, Stage::Plain},
                                           StageCase{"ElevenWithAnAd", 11, true, Stage::Offer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YandinPanel, ASecondControllerInTheSceneRemovesItself) {
    GameRun g(Network(30, 0));
    g.StartRun();
    YandinPanelKod* live = YandinPanelKod::instance();
    ASSERT_NE(live, nullptr);
    engine::Node& other = g.app().scenes().ActiveScene()->CreateNode("IkinciYandinPanel");
    other.AddComponent<YandinPanelKod>();
    // The newcomer needs frames to run and take itself away. Its whole node goes, not just the
    // component, and the first controller stays the registered one.
    g.Frames(2);
    EXPECT_EQ(YandinPanelKod::instance(), live);
    EXPECT_EQ(g.app().scenes().ActiveScene()->Find("IkinciYandinPanel"), nullptr);
    EXPECT_FALSE(live->HighScorePanel->activeSelf());
}

TEST(YandinPanel, TheSheetLiesUnderTheScoreWhileTheScreensAreUp) {
    GameRun g(Network(32, 0));
    g.StartRun();
    engine::WorldText& score = *Hud().puanTextTMP3D;
    // Read before the death, because opening a screen raises the score's order. That is why this
    // test goes through the steps itself instead of calling Die.
    const int before = score.sortingOrder();
    const engine::SpriteRenderer& sheet = *Yandin().YandinBgSiyahSprite;
    // Sorting orders only compare within one layer, so the checks below mean something only if the
    // layers match.
    ASSERT_EQ(sheet.sortingLayer(), score.sortingLayer());
    GameManager::instance()->gData.highscore = 100;
    g.manager().oyuniciScore = 20;
    g.manager().YANDIN();
    g.Seconds(0.7f);
    ASSERT_TRUE(Bitti().acik());
    EXPECT_TRUE(sheet.enabled());
    // The order has to come out as old score order, then sheet, then raised score: the sheet
    // covers the play field while the score stays readable on top. The old value is remembered
    // because a continue puts it back.
    EXPECT_EQ(score.sortingOrder(), YandinPanelKod::kPuanTextBackdropOrder);
    EXPECT_GT(score.sortingOrder(), sheet.sortingOrder());
    EXPECT_LT(before, sheet.sortingOrder());
    EXPECT_EQ(Yandin().previousPuanText3DsortingOrder, before);
}

// The text is what the panel must show after the death: the new score if it beat the stored best,
// otherwise the stored best.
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
    GameRun g(Network(33, 0));
    // Every score here is at least 2, since a lower one restarts at once and the panel would never
    // open.
    Die(g, c.score, c.best);
    g.Seconds(0.7f);
    ASSERT_TRUE(Yandin().HighScorePanel->activeInHierarchy());
    EXPECT_EQ(Yandin().highscoreTextTMP->text(), c.shown);
    EXPECT_EQ(Yandin().yeniHighSkorImg->activeInHierarchy(), c.badge);
}

// Only a strictly higher score earns the badge: 24 against 24 shows 24 without it. A first score
// of 5 against a stored 0 counts as beaten.
INSTANTIATE_TEST_SUITE_P(Records, HighScorePanel,
                         ::testing::Values(RecordCase{"Beaten", 37, 24, "37", true},
                                           RecordCase{"Tied", 24, 24, "24", false},
                                           RecordCase{"Short", 12, 1250, "1250", false},
                                           RecordCase{"FirstEver", 5, 0, "5", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlainScreen, PiecesPopInOneAfterAnotherAndTheFirstBackDoublesTheirSpeed) {
    GameRun g(Network(34, 0));
    Die(g, 20);
    // Stops just after the screen opens, so the waits below can be read as time since the opening.
    g.Seconds(0.6f);
    g.Frames(1);
    ASSERT_TRUE(Bitti().acik());
    engine::Node& pieces = *Bitti().cocuklar;
    const std::size_t n = pieces.childCount();
    // The test needs the piece that comes first and at least two others, one already growing while
    // the next still waits.
    ASSERT_GE(n, 3u);
    // A frame in, only the restart has begun.
    for (std::size_t i = 0; i < n; ++i) {
        if (&pieces.child(i) != Bitti().ilkCikan) {
            EXPECT_LT(pieces.child(i).localScale().x, 0.05f) << i;
        }
    }
    EXPECT_TRUE(Bitti().isBackButonTweenBekle());
    // 0.15 s in: the restart, which comes at once, is nearly whole; of the rest in order, the
    // first piece (0.1 s delay) grows, the second (0.2 s) has not started.
    g.Seconds(0.15f);
    ASSERT_TRUE(Bitti().ilkCikan);
    EXPECT_GT(Bitti().ilkCikan->localScale().x, 0.5f);
    // The other pieces keep their child order, which is also the order of their delays.
    std::vector<const engine::Node*> rest;
    for (std::size_t i = 0; i < n; ++i)
        if (&pieces.child(i) != Bitti().ilkCikan) rest.push_back(&pieces.child(i));
    ASSERT_GE(rest.size(), 2u);
    EXPECT_GT(rest[0]->localScale().x, 0.2f);
    EXPECT_LT(rest[1]->localScale().x, 0.05f);
    // The first piece is the panel with its heading in it: never an empty panel.
    const engine::Label* heading = pieces.child(0).GetComponentInChildren<engine::Label>();
    ASSERT_NE(heading, nullptr) << "the panel pops in without any text";
    EXPECT_FALSE(heading->text().empty());
    g.PressBack();
    EXPECT_TRUE(Bitti().acik()) << "the first back only hurries the pop-in";
    EXPECT_FALSE(Ayriliyor());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
    // Tweens that have already ended are passed over; only those still running have a speed left
    // to double.
    for (const engine::Tween& t : Bitti().childTweenList())
        if (t.IsActive() && !t.IsComplete()) {
            EXPECT_FLOAT_EQ(t.TimeScale(), 2.0f);
        }
    // At normal speed the last piece ends 0.1 n + 0.2 s after the opening; at double speed
    // from 0.18 s on it ends well before that.
    const float normal = 0.1f * static_cast<float>(n) + 0.2f;
    g.Seconds(0.18f + (normal - 0.18f) / 2 + 0.05f);
    EXPECT_FALSE(Bitti().isBackButonTweenBekle());
    // Once the pop-in is over the tween list is empty and each piece stands at full scale, so the
    // next back is no longer taken as a request to hurry.
    EXPECT_TRUE(Bitti().childTweenList().empty());
    for (std::size_t i = 0; i < n; ++i) EXPECT_FLOAT_EQ(pieces.child(i).localScale().x, 1.0f) << i;
    const Manager* run = &g.manager();
    g.PressBack();
    EXPECT_TRUE(Ayriliyor()) << "the second back goes home";
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
}

TEST(PlainScreen, ABackAfterThePopInGoesHomeAtOnce) {
    GameRun g(Network(35, 0));
    Die(g, 20);
    g.Seconds(1.6f);
    // With the pop-in finished there is nothing to hurry, so a single back is enough to leave.
    ASSERT_FALSE(Bitti().isBackButonTweenBekle());
    const Manager* run = &g.manager();
    g.PressBack();
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
    EXPECT_FLOAT_EQ(g.app().time().timeScale, 1.0f);
}

// Each case pairs a button's path with the menu state the reloaded scene must come up in.
struct LeaveCase {
    const char* name;
    const char* control;
    MenuState state;
};

class PlainScreenButtons : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(PlainScreenButtons, RestartAndHomeReloadTheSceneWithTheContinueUnused) {
    const LeaveCase c = GetParam();
    GameRun g(Network(36, 0));
    Die(g, 20);
    g.Seconds(1.6f);
    // Set by hand, as no advertisement was watched in this run. It stands for a used continue, and
    // the reloaded scene must start with it unused again.
    Hud().ReklamIzleDevamKULLANILDI = true;
    const Manager* run = &g.manager();
    TapControl(g, c.control);
    ASSERT_TRUE(WaitReload(g, run));
    EXPECT_EQ(GameManager::instance()->menuState, c.state);
    // These read the new scene's objects, so they show that nothing of the old game-over screen
    // was carried over.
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

/// Dies with 20 points once the continue advertisement has loaded: the offer opens.
void OpenOffer(GameRun& g) {
    // A score of 20 is above the offer's limit and below the best of 1000. The offer opens 0.6 s
    // after the death, so after the 0.7 s below it is already 0.1 s old; the timings in the tests
    // that follow count on that.
    Die(g, 20, 1000, true);
    if (::testing::Test::HasFatalFailure()) return;
    g.Seconds(0.7f);
    ASSERT_TRUE(Teklif().acik());
}

TEST(Continue, WatchingTheAdvertisementPutsTheRunBackAsItWas) {
    GameRun g(Network(37));
    OpenOffer(g);
    // Compared as a difference, so the check does not depend on where the counter stood.
    const std::int64_t continues = RunStats::Get().continues;
    TapControl(g, kDevamButon);
    ASSERT_TRUE(Sdk().showing());
    // The advertisement pays after 2 s and is still on the screen at 2.1 s: the run continues on
    // the reward itself, not on the closing of the advertisement.
    g.Seconds(2.1f);
    EXPECT_FALSE(g.manager().isDead) << "the reward continues the run";
    EXPECT_TRUE(Hud().ReklamIzleDevamKULLANILDI);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Bitti().acik()) << "a continue does not open the plain screen";
    EXPECT_FALSE(Yandin().backdropAcik());
    EXPECT_FALSE(Yandin().HighScorePanel->activeSelf());
    // The score goes back to the order it had before the death. The next line guards against that
    // remembered value being the raised one, in which case this check would pass for nothing.
    EXPECT_EQ(Hud().puanTextTMP3D->sortingOrder(), Yandin().previousPuanText3DsortingOrder);
    EXPECT_NE(Hud().puanTextTMP3D->sortingOrder(), YandinPanelKod::kPuanTextBackdropOrder);
    EXPECT_TRUE(Hud().pauseButton->activeSelf());
    EXPECT_EQ(RunStats::Get().continues, continues + 1);
    EXPECT_EQ(g.manager().oyuniciScore, 20);
    TapControl(g, kReklamKapat);
    EXPECT_FALSE(Sdk().showing());
    // Neither the offer nor the plain screen may stay on the back-button stack, or the next back
    // key would go to it instead of the running game.
    EXPECT_EQ(StackBackButton<CanvasBackStackBase>::Count(), 0);
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.player().playerState, Hareket::PlayerState::Donuyor);
}

TEST(Continue, ALateRewardAfterTheOfferTimedOutContinuesAndTakesThePlainScreenAway) {
    // The advertisement pays only after 10 s, when the 8 s offer has given way to the plain
    // screen.
    GameRun g(Network(38, 1, 10));
    OpenOffer(g);
    TapControl(g, kDevamButon);
    // The offer is now 8.3 s old and has closed, although the advertisement was in front of it:
    // watching does not stop the countdown. The reward is still due, 10 s after the advertisement
    // began.
    g.Seconds(8.2f);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
    EXPECT_TRUE(g.manager().isDead);
    // Brings the watching to 10.2 s, just past the point where it pays. The run was still dead
    // until then, so the late reward is accepted.
    g.Seconds(2.0f);
    EXPECT_FALSE(g.manager().isDead);
    EXPECT_FALSE(Bitti().acik());
    EXPECT_FALSE(Bitti().node().activeSelf());
    EXPECT_FALSE(Yandin().backdropAcik());
    EXPECT_TRUE(Hud().pauseButton->activeSelf());
    TapControl(g, kReklamKapat);
    // The plain screen left the back-button stack with it: the back key pauses the run
    // instead of sending the player home from a screen no longer shown.
    EXPECT_EQ(StackBackButton<CanvasBackStackBase>::Count(), 0);
    g.PressBack();
    EXPECT_FALSE(Ayriliyor());
    EXPECT_TRUE(Hud().paused());
    g.PressBack();
    EXPECT_FALSE(Hud().paused());
}

TEST(Continue, AnAdvertisementClosedEarlyLeavesTheOfferCountingDown) {
    GameRun g(Network(39, 1, 5));
    OpenOffer(g);
    TapControl(g, kDevamButon);
    g.Seconds(1.0f);
    // Closed after 1 s of the 5 s needed, so no reward comes and the continue stays unused.
    TapControl(g, kReklamKapat);
    g.Seconds(1.0f);
    EXPECT_TRUE(g.manager().isDead);
    EXPECT_FALSE(Hud().ReklamIzleDevamKULLANILDI);
    EXPECT_TRUE(Teklif().acik());
    // The offer is about 2.1 s old, or 0.26 of its 8 s. A countdown that had stopped during the
    // advertisement would stand at about 1.1 s, or 0.14, and fail here.
    EXPECT_GT(Teklif().reklamSayaciYandinPanel->fillAmount(), 2.0f / 8.0f);
    // Another 6 s makes about 8.1 s, just past the end of the countdown.
    g.Seconds(6.0f);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
}

TEST(Continue, OnePerRunAndARewardForALiveRunDoesNothing) {
    GameRun g(Network(40));
    OpenOffer(g);
    TapControl(g, kDevamButon);
    g.Seconds(2.1f);
    TapControl(g, kReklamKapat);
    ASSERT_FALSE(g.manager().isDead);
    const std::int64_t continues = RunStats::Get().continues;
    // A reward while the run goes on: nothing moves.
    const engine::Vec3 at = g.player().node().localPosition();
    // The reward handler is called directly, without an advertisement. It must leave a living
    // character where it is and count no continue.
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    EXPECT_EQ(g.player().node().localPosition(), at);
    EXPECT_EQ(RunStats::Get().continues, continues);
    // A second death in the same run, with a fresh advertisement loaded: the plain screen.
    ASSERT_TRUE(g.FramesUntil(ReklamVar, 600));
    // A score of 40 and a loaded advertisement would both allow the offer, so only the continue
    // already used in this run can rule it out.
    g.manager().oyuniciScore = 40;
    g.manager().YANDIN();
    g.Seconds(0.7f);
    EXPECT_TRUE(Bitti().acik());
    EXPECT_FALSE(Teklif().acik());
    // This time the run is dead but its continue is spent, so the reward must neither revive it
    // nor close the plain screen.
    Yandin().YandinPanelDevamEt_ReklamIzlendi();
    EXPECT_TRUE(g.manager().isDead);
    EXPECT_TRUE(Bitti().acik());
    EXPECT_EQ(RunStats::Get().continues, continues);
}

TEST(OfferScreen, BackIsRefusedForTwoPointThreeSecondsThenClosesIntoThePlainScreen) {
    GameRun g(Network(41));
    OpenOffer(g);
    engine::Node& reddet = Teklif().reklamsizYenidenBaslatTextButon->node();
    EXPECT_LT(Teklif().reklamSayaciYandinPanel->fillAmount(), 0.02f);
    EXPECT_FLOAT_EQ(reddet.localScale().x, 0.0f);
    // The offer opened 0.1 s before OpenOffer returned.
    for (int i = 0; i < 3; ++i) {
        g.Seconds(0.55f);
        g.PressBack();
        EXPECT_TRUE(Teklif().acik()) << "back " << i;
        EXPECT_FALSE(Hud().paused());
    }
    // Now about 1.85 s in.
    g.Seconds(0.1f);
    EXPECT_FLOAT_EQ(reddet.localScale().x, 0.0f) << "the decline waits 2 s";
    // At about 2.2 s the decline button is already growing while the back key is still refused; at
    // about 2.45 s, after the next wait, back is allowed too.
    g.Seconds(0.25f);
    EXPECT_GT(reddet.localScale().x, 0.2f);
    EXPECT_TRUE(Teklif().BackButonTiklamaEngelle());
    g.Seconds(0.25f);
    EXPECT_FALSE(Teklif().BackButonTiklamaEngelle());
    g.PressBack();
    EXPECT_FALSE(Teklif().acik());
    EXPECT_FALSE(Teklif().node().activeSelf());
    EXPECT_TRUE(Bitti().acik());
    // Back on the offer only moves on to the plain screen; it does not leave the scene.
    EXPECT_FALSE(Ayriliyor());
}

TEST(OfferScreen, ClosesByItselfAfterEightSecondsIntoThePlainScreen) {
    GameRun g(Network(42));
    OpenOffer(g);
    // The offer is now 7.95 s old and the next wait takes it to 8.15 s, so the two checks stand on
    // either side of the 8 s limit. The extra 0.1 s shifts the ring by only 0.0125, inside the
    // tolerance of 0.02.
    g.Seconds(7.85f);
    EXPECT_TRUE(Teklif().acik());
    EXPECT_NEAR(Teklif().reklamSayaciYandinPanel->fillAmount(), 7.85f / 8.0f, 0.02f);
    g.Seconds(0.2f);
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
    // The closed offer has let go of its click handlers, so a click on its button can no longer
    // start an advertisement.
    EXPECT_TRUE(Teklif().Btn_ReklamIzleDevamBtn->onClick.Empty());
}

TEST(OfferScreen, TheDeclineButtonClosesItIntoThePlainScreen) {
    GameRun g(Network(43));
    OpenOffer(g);
    // About 2.5 s into the offer, since the decline button only starts to appear at 2 s and cannot
    // be tapped before.
    g.Seconds(2.4f);
    TapControl(g, "ReklamliYandinCanvas/icerik/panel/ReddetButton");
    EXPECT_FALSE(Teklif().acik());
    EXPECT_TRUE(Bitti().acik());
    EXPECT_FALSE(Ayriliyor());
}

// The three ends of the advertisement: watched until it pays, closed too soon, and still running
// while the player restarts the game.
enum class AltinSon { Izlendi, ErkenKapandi, YenidenBaslandi };

struct AltinCase {
    const char* name;
    AltinSon son;
    int paid;
};

class ExtraGold : public ::testing::TestWithParam<AltinCase> {};

// The extra gold is paid when the advertisement ends, once, whatever became of the screen.
TEST_P(ExtraGold, PaysTwentyFiveCoinsForAWatchedAdvertisementOnly) {
    const AltinCase c = GetParam();
    GameRun g(Network(44, 1, 2));
    // A score of 5 lies below the offer's limit, so the plain screen with the gold button opens
    // even though this network has advertisements to give.
    Die(g, 5);
    g.Seconds(1.6f);
    ASSERT_TRUE(Bitti().acik());
    const int before = GameManager::instance()->gData.Altin();
    TapControl(g, "ReklamsizYandinCanvas/icerik/AltinReklamButton");
    // The advertisement may still have to load after the tap, so its appearance is awaited instead
    // of assumed.
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 120)) << "loaded and shown";
    const Manager* run = &g.manager();
    switch (c.son) {
        case AltinSon::Izlendi:
            g.Seconds(2.1f);
            TapControl(g, kReklamKapat);
            break;
        case AltinSon::ErkenKapandi:
            g.Seconds(0.5f);
            TapControl(g, kReklamKapat);
            break;
        case AltinSon::YenidenBaslandi:
            // Called while the advertisement is still showing, so the reward falls due after the
            // screen that asked for it is gone. The coins must reach the player's record all the
            // same.
            Yandin().YandinYenidenBaslaBtnErisim();
            ASSERT_TRUE(WaitReload(g, run));
            g.Seconds(2.1f);
            TapControl(g, kReklamKapat);
            break;
    }
    // Leaves time for a second payment to arrive, which would show up in the difference below.
    g.Seconds(1.0f);
    EXPECT_FALSE(Sdk().showing());
    EXPECT_EQ(GameManager::instance()->gData.Altin() - before, c.paid);
}

INSTANTIATE_TEST_SUITE_P(Endings, ExtraGold,
                         ::testing::Values(AltinCase{"Watched", AltinSon::Izlendi,
                                                     YandinPanelKod::reklamAltinOdulMiktari},
                                           AltinCase{"ClosedEarly", AltinSon::ErkenKapandi, 0},
                                           AltinCase{"AfterARestart", AltinSon::YenidenBaslandi,
                                                     YandinPanelKod::reklamAltinOdulMiktari}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
