// Every text a player meets reads against what is drawn under it, on every screen, in both
// colour modes and all three themes: the ink of each label (and of each icon that follows the
// mode) is measured from the software renderer's pixels against the same frame drawn without
// it, and must reach 4.5:1 for text, 3:1 for large text and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/Canvas.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/rewards/HediyeCoinManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/OyuncuAdiEkrani.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UIManager.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/state/GooglePlayServiceManager.h"
#include "tests/support/DrawnLabels.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

using runtest::GameRun;

constexpr double kTextGoal = 4.5, kLargeGoal = 3.0;

struct Look {
    bool dark;
    int theme;
};

std::string LookName(const ::testing::TestParamInfo<Look>& info) {
    return std::string(info.param.dark ? "Dark" : "Light") + "Theme" +
           std::to_string(info.param.theme);
}

class Contrast : public ::testing::TestWithParam<Look> {
  protected:
    /// Large text: at least 18.66 CSS pixels of bold type on a phone 411 CSS pixels wide.
    bool Large(const testutil::DrawnMark& m) const {
        const float cssPixel = static_cast<float>(width_) / 411.0f;
        return m.fontPixels >= 18.66f * cssPixel;
    }

    /// Measures what the current screen shows; every mark below its goal is a failure that
    /// names the screen, the node, the text and the ratio.
    void Measure(GameRun& g, const std::string& screen, int atLeast = 1) {
        engine::UiSystem& ui = *engine::UiSystem::Current();
        ui.Layout();
        if (const char* dir = std::getenv("YORUNGE_SHOT_DIR")) {
            std::string file = screen + (GetParam().dark ? "_dark_" : "_light_") + "theme" +
                               std::to_string(GetParam().theme) + ".png";
            std::replace(file.begin(), file.end(), ' ', '_');
            g.Shot(std::filesystem::path(dir) / file);
        }
        const std::vector<testutil::DrawnMark> marks = testutil::DrawnMarks(ui);
        const std::vector<testutil::MarkContrast> measured =
            testutil::MeasureContrast(*g.app().GetSystem<engine::RenderSystem>(), marks);
        int drawn = 0;
        for (const testutil::MarkContrast& c : measured) {
            if (c.ratio <= 0) continue;
            ++drawn;
            const bool icon = c.mark.label == nullptr;
            const double goal = icon || Large(c.mark) ? kLargeGoal : kTextGoal;
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", c.ratio);
            if (report_)
                std::printf("%-14s %5s  %-22.22s %s\n", screen.c_str(), ratio, c.mark.text.c_str(),
                            c.mark.where.c_str());
            EXPECT_GE(c.ratio, goal)
                << screen << ": " << (icon ? "icon " : "") << "\"" << c.mark.text << "\" at "
                << c.mark.where << " reads " << ratio << ":1, goal " << goal << ":1";
        }
        EXPECT_GE(drawn, atLeast) << screen << ": nothing to read was found";
    }

    /// Closes every open screen (some, like the chest with keys left, have no way back yet).
    static void CloseScreens(GameRun& g) {
        for (int i = 0; i < 4 && testutil::TopScreen(*engine::UiSystem::Current()); ++i) {
            std::vector<CanvasBackStackBase*> open;
            engine::SceneManager& scenes = g.app().scenes();
            for (std::size_t k = 0; k < scenes.loadedCount(); ++k)
                for (std::size_t r = 0; r < scenes.loaded(k).rootCount(); ++r)
                    scenes.loaded(k).root(r).GetComponentsInChildren<CanvasBackStackBase>(open);
            for (CanvasBackStackBase* s : open)
                if (s->acik()) s->CanvasAC_KAPAT(false);
            Settle(g, 40);
        }
        ASSERT_EQ(testutil::TopScreen(*engine::UiSystem::Current()), nullptr)
            << "a screen stayed open: "
            << testutil::TopScreen(*engine::UiSystem::Current())->node().name();
    }

    /// Lets a screen finish opening (fades, lists built one cell a frame).
    static void Settle(GameRun& g, int frames = 90) { runtest::SettleBoards(g, frames); }

    int width_ = 540;
    bool report_ = std::getenv("YORUNGE_CONTRAST_REPORT") != nullptr;
};

TEST_P(Contrast, EveryTextReadsOnEveryScreen) {
    const Look look = GetParam();
    GameRun g({.seed = 11,
               .width = width_,
               .height = width_ * 13 / 6,
               .pictures = true,
               .darkMode = look.dark,
               .signIn = true});
    g.WaitMenu();
    ASSERT_FALSE(HasFatalFailure());
    engine::Localization::Current()->SelectCode("en");
    Settle(g, 10);
    if (look.theme != 1) {
        g.Theme(look.theme);
        ASSERT_FALSE(HasFatalFailure());
    }

    // The name screen, whether the first start asks for the name or not.
    engine::Scene& scene = *g.app().scenes().ActiveScene();
    std::vector<OyuncuAdiEkrani*> adEkrani;
    for (std::size_t r = 0; r < scene.rootCount(); ++r)
        scene.root(r).GetComponentsInChildren<OyuncuAdiEkrani>(adEkrani);
    ASSERT_FALSE(adEkrani.empty());
    OyuncuAdiEkrani& ad = *adEkrani.front();
    const engine::Canvas* adCanvas = ad.node().GetComponent<engine::Canvas>();
    if (!adCanvas || !adCanvas->enabled()) ad.Sor("Player 2000", [](std::optional<std::string>) {});
    Settle(g, 60);
    Measure(g, "name");
    runtest::TypeName(g, "WWWWWWWWWWWWWWWWWWWW");  // twenty letters, the longest a name may be
    engine::Input::Current()->TextSubmit();
    Settle(g, 30);
    for (int s : {38, 124}) GooglePlayServiceManager::SendHighScoreGoogle(s);
    for (int s : {240, 810, 1960}) GooglePlayServiceManager::SendTotalScoreGoogle(s);
    Settle(g, 30);

    runtest::SetCoins(1250);
    Settle(g, 60);
    // The gift's icon pulses while the gift is ready: read it at the top of its pulse.
    engine::Node* giftButton = runtest::FindDeep(UIManager::instance()->node(), "HediyeButton");
    engine::Node* giftIcon = giftButton ? runtest::FindDeep(*giftButton, "icon_gift") : nullptr;
    ASSERT_NE(giftIcon, nullptr);
    auto* giftImage = giftIcon->GetComponent<engine::Image>();
    g.FramesUntil([&] { return giftImage->color().a > 0.97f; }, 240);
    Measure(g, "menu", 4);

    AdressableKontrol& screens = *AdressableKontrol::erisim();
    screens.AyarlarCanvasREF_OlusturSil(true);
    Settle(g);
    Measure(g, "settings", 4);
    CloseScreens(g);

    screens.ShopCanvasREF_OlusturSil(true);
    auto* shop = dynamic_cast<ShopManagerUI*>(screens.shopManagerUI.Get());
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(g.FramesUntil([shop] { return shop->shopManager->karakterListesiBitti(); }, 200));
    Settle(g, 40);
    Measure(g, "shop", 4);
    shop->temaShopAc();
    ASSERT_TRUE(g.FramesUntilWorker([shop] { return shop->shopManager->temaListesiBitti(); }));
    Settle(g, 40);
    Measure(g, "shop themes", 3);
    CloseScreens(g);

    screens.PowerShopCanvasREF_OlusturSil(true);
    Settle(g);
    Measure(g, "power-ups", 4);
    CloseScreens(g);

    auto& chain = *g.app().GetSystem<engine::DataAssetRegistry>()->Get<DailyMissionManagerSO>();
    if (MissionDataSO* m = chain.GetCurrentMisData()) m->YapilanMiktarGuncelle(1);
    screens.DailyMissionCanvasREF_OlusturSil(true);
    Settle(g);
    Measure(g, "missions", 3);
    CloseScreens(g);

    // Two keys owned and one missing: owned and empty keys side by side.
    g.app().GetSystem<engine::DataAssetRegistry>()->Get<ChestData>()->SETChestKeySayi(2);
    screens.ChestCanvasREF_OlusturSil(true);
    Settle(g, 150);
    Measure(g, "chest", 2);
    auto* chest = dynamic_cast<ChestManager*>(screens.chestManager.Get());
    ASSERT_NE(chest, nullptr);
    for (int i : {1, 6}) {
        g.Tap(chest->cells[static_cast<std::size_t>(i)]->node());
        Settle(g, 20);
    }
    Settle(g, 200);
    Measure(g, "chest opened", 2);
    CloseScreens(g);

    screens.HediyeCoinCanvasREF_OlusturSil(true);
    Settle(g, 120);
    Measure(g, "gift", 1);
    auto* gift = dynamic_cast<HediyeCoinManager*>(screens.hediyeCoinManager.Get());
    ASSERT_NE(gift, nullptr);
    engine::Node* daire = runtest::FindDeep(gift->node(), "daire");
    ASSERT_NE(daire, nullptr);
    for (int i = 0; i < 5; ++i) {
        g.Tap(*daire);
        Settle(g, 10);
    }
    CloseScreens(g);

    UIManager::instance()->ShowGoogleLeaderboardUIButton();
    Settle(g, 90);
    Measure(g, "boards", 4);
    CloseScreens(g);

    GlobalUIManager::instance()->CoinPopupCanvasAcErisimBtn(true);
    Settle(g, 60);
    Measure(g, "coin pop-up", 2);
    CloseScreens(g);

    g.PressBack();  // the exit panel
    Settle(g, 40);
    Measure(g, "exit panel", 2);
    CloseScreens(g);

    g.StartRun();
    ASSERT_FALSE(HasFatalFailure());
    g.manager().oyuniciScore = 128;
    inGameCanvasManagerKod::erisim->scoreYazdir(128);
    Settle(g, 30);
    Measure(g, "run", 1);
    g.PressBack();  // pause
    Settle(g, 40);
    Measure(g, "paused", 2);
    g.PressBack();
    Settle(g, 40);
    g.manager().YANDIN();
    Settle(g, 150);
    Measure(g, "game over", 3);
}

INSTANTIATE_TEST_SUITE_P(ModesAndThemes, Contrast,
                         ::testing::Values(Look{false, 1}, Look{true, 1}, Look{false, 2},
                                           Look{true, 2}, Look{false, 3}, Look{true, 3}),
                         LookName);

}  // namespace
