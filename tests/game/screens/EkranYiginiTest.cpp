// The screen stack and the back key in the real game, headless: the order through open, open,
// back, back; the speed-up of a back press during an opening fade; a screen that refuses the
// key; the exit panel on an empty stack in the menu and the pause screen in a run; the
// on-demand screens built on first opening and released with their memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/rewards/HediyeCoinManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/ExitPanelCanvasUI.h"
#include "game/screens/UIManager.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;
using runtest::GameRun;
using Yigin = StackBackButton<CanvasBackStackBase>;

std::vector<std::string> YiginAdlari() {
    std::vector<std::string> names;
    for (CanvasBackStackBase* s : Yigin::Ekranlar()) names.push_back(s->ekranAdi());
    return names;
}

AdressableKontrol& Yukleyici() {
    return *AdressableKontrol::erisim();
}
ExitPanelCanvasUI& Cikis() {
    return *UIManager::instance()->_ExitPanelCanvas;
}

/// A plain screen whose test can make it refuse the back key, as a game-over screen does.
class ReddedenEkran : public CanvasBackStackBase {
  public:
    void Reddet(bool on) { SetBackButonTiklamaEngelle(on); }
};

ReddedenEkran& BuildReddedenEkran(Scene& scene) {
    Node& n = CreateCanvas(scene, "ReddedenEkran", {.sortOrder = 50});
    auto& ekran = n.AddComponent<ReddedenEkran>();
    n.GetComponent<Canvas>()->SetEnabled(false);
    return ekran;
}

TEST(EkranYigini, OpenOpenBackBackClosesFromTheTopThenTheExitPanelToggles) {
    GameRun g;
    g.WaitMenu();
    ASSERT_EQ(Yigin::Count(), 0);
    Yukleyici().AyarlarCanvasREF_OlusturSil(true);
    g.Frames(20);
    Yukleyici().ShopCanvasREF_OlusturSil(true);
    // The same screen asked for twice is on the stack once.
    Yukleyici().ShopCanvasREF_OlusturSil(true);
    g.Frames(20);
    EXPECT_EQ(YiginAdlari(), (std::vector<std::string>{"AyarlarCanvas", "ShopCanvas"}));

    g.PressBack();
    g.Frames(20);
    EXPECT_EQ(YiginAdlari(), (std::vector<std::string>{"AyarlarCanvas"}));
    EXPECT_FALSE(Yukleyici().shopManagerUI) << "the shop screen was not released after closing";
    EXPECT_TRUE(Yukleyici().ayarlarCanvasKod->acik());
    EXPECT_FALSE(Cikis().acik());

    g.PressBack();
    g.Frames(20);
    EXPECT_TRUE(YiginAdlari().empty());
    EXPECT_FALSE(Yukleyici().ayarlarCanvasKod->acik());
    EXPECT_TRUE(UIManager::instance()->anaPanelCanvas->enabled());
    EXPECT_FALSE(Cikis().acik()) << "the back press that closed a screen also reached the menu";

    // With nothing open the key toggles the exit panel, which stays off the stack.
    g.PressBack();
    g.Frames(20);
    EXPECT_TRUE(Cikis().acik());
    EXPECT_TRUE(YiginAdlari().empty());
    g.PressBack();
    g.Frames(20);
    EXPECT_FALSE(Cikis().acik());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
}

// A fading screen takes 0.2 s to open and 0.2 s to close; a back press during the opening
// runs the rest of it and the whole close ten times faster.
TEST(EkranYigini, BackDuringTheOpeningFadeClosesItTenTimesFaster) {
    GameRun g;
    g.WaitMenu();
    g.Tap(UIManager::instance()->shopAcButon->node());
    CanvasBackStackBase* shop = Yukleyici().shopManagerUI.Get();
    ASSERT_NE(shop, nullptr) << "the first tap did not build the shop screen";
    EXPECT_TRUE(shop->acik()) << "built but not opened in the same tap";
    ASSERT_TRUE(shop->isBackButonTweenBekle());
    const int before = static_cast<int>(g.app().time().frameCount);
    Input::Current()->BackKeyDown();
    g.Frames(1);
    Input::Current()->BackKeyUp();
    ASSERT_TRUE(g.FramesUntil([] { return !Yukleyici().shopManagerUI; }, 30));
    // 0.2 s of closing at normal speed would be 12 frames; sped up it is over in a few.
    EXPECT_LE(static_cast<int>(g.app().time().frameCount) - before, 5);
    EXPECT_TRUE(YiginAdlari().empty());
    EXPECT_FALSE(Cikis().acik()) << "the back press went on to the exit panel";
}

TEST(EkranYigini, ARefusingScreenConsumesTheBackKeyAndNothingElseHappens) {
    GameRun g;
    g.WaitMenu();
    ReddedenEkran& ekran = BuildReddedenEkran(*UIManager::instance()->node().scene());
    g.Frames(1);
    ekran.CanvasAC_KAPAT(true);
    ekran.Reddet(true);
    g.PressBack();
    g.Frames(5);
    EXPECT_TRUE(ekran.acik());
    EXPECT_FALSE(Cikis().acik()) << "a refused back press fell through to the menu";
    EXPECT_EQ(YiginAdlari(), (std::vector<std::string>{"ReddedenEkran"}));
    ekran.Reddet(false);
    g.PressBack();
    EXPECT_FALSE(ekran.acik());
    EXPECT_TRUE(YiginAdlari().empty());
}

// Debug builds check the stack at each frame's end: a screen closed around CanvasAC_KAPAT
// (its canvas switched off directly) stays in the stack, and the frame stops with its name.
TEST(EkranYigini, AScreenClosedBehindTheStacksBackFailsTheFramesEndCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!engine::kDebugChecksEnabled) GTEST_SKIP() << "a Debug-build check";
    auto closeBehindTheStack = [] {
        GameRun g;
        g.WaitMenu();
        ReddedenEkran& ekran = BuildReddedenEkran(*UIManager::instance()->node().scene());
        g.Frames(1);
        ekran.CanvasAC_KAPAT(true);
        g.Frames(1);
        ekran.buCanvas()->SetEnabled(false);
        g.Frames(1);
    };
    EXPECT_DEATH(closeBehindTheStack(), "\"ReddedenEkran\" is in the back-button stack but closed");
}

TEST(EkranYigini, BackInARunPausesAndResumesAndDoesNothingOnceThePlayerIsDead) {
    GameRun g;
    g.StartRun();
    inGameCanvasManagerKod& hud = *inGameCanvasManagerKod::erisim;
    g.PressBack();
    EXPECT_TRUE(hud.paused());
    EXPECT_EQ(g.app().time().timeScale, 0);
    g.PressBack();
    EXPECT_FALSE(hud.paused());
    EXPECT_EQ(g.app().time().timeScale, 1);
    g.manager().YANDIN();
    g.PressBack();
    ASSERT_TRUE(g.manager().isDead);
    EXPECT_FALSE(hud.paused());
    EXPECT_FALSE(Cikis().acik());
}

TEST(EkranYigini, ExitPanelDeclineClosesAndAcceptQuits) {
    GameRun g;
    g.WaitMenu();
    g.PressBack();
    g.Frames(20);
    ASSERT_TRUE(Cikis().acik());
    g.Tap(*Cikis().node().Find("icerik/panel/Hayir"));
    g.Frames(20);
    EXPECT_FALSE(Cikis().acik());
    EXPECT_FALSE(g.app().quitRequested());
    g.PressBack();
    g.Frames(20);
    g.Tap(*Cikis().node().Find("icerik/panel/Evet"));
    EXPECT_TRUE(g.app().quitRequested());
}

// Opening, closing and releasing an on-demand screen twice leaves as many nodes and textures
// as before: its nodes, its text pictures and nothing else stay behind.
TEST(EkranYigini, AReleasedOnDemandScreenReturnsItsNodesAndTextures) {
    GameRun g({.pictures = true});
    g.WaitMenu();
    RenderDevice& device = g.app().GetSystem<RenderSystem>()->device();
    const struct {
        const char* name;
        void (AdressableKontrol::*open)(bool);
        Handle<CanvasBackStackBase> AdressableKontrol::*ref;
        /// The gift refuses the back key until its last tap.
        bool backRefused = false;
    } screens[] = {
        {"shop", &AdressableKontrol::ShopCanvasREF_OlusturSil, &AdressableKontrol::shopManagerUI},
        {"missions", &AdressableKontrol::DailyMissionCanvasREF_OlusturSil,
         &AdressableKontrol::dailyMissionsManager},
        {"chest", &AdressableKontrol::ChestCanvasREF_OlusturSil, &AdressableKontrol::chestManager},
        {"gift", &AdressableKontrol::HediyeCoinCanvasREF_OlusturSil,
         &AdressableKontrol::hediyeCoinManager, true},
        {"boards", &AdressableKontrol::LeaderboardCanvasREF_OlusturSil,
         &AdressableKontrol::leaderboardManager},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        g.Frames(2);
        const std::size_t nodes = g.LiveNodes();
        const std::size_t textures = device.liveTextureCount();
        for (int round = 0; round < 2; ++round) {
            (Yukleyici().*s.open)(true);
            g.Frames(20);
            CanvasBackStackBase* screen = (Yukleyici().*s.ref).Get();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->acik());
            EXPECT_GT(g.LiveNodes(), nodes);
            if (s.backRefused) {
                g.PressBack();
                g.Frames(20);
                ASSERT_TRUE(screen->acik()) << "the back key closed it";
                static_cast<HediyeCoinManager*>(screen)->OFFbackButonTiklamaEngelle();
            }
            g.PressBack();
            g.Frames(20);
            EXPECT_FALSE(Yukleyici().*s.ref) << "still held after closing";
            EXPECT_EQ(g.LiveNodes(), nodes);
            EXPECT_EQ(device.liveTextureCount(), textures);
        }
    }
}

}  // namespace
