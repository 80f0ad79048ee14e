// Scene changes through the fader in the real game, headless: one scene per change however
// often it is asked for, the cover in the colour mode's colour (drawn, not only set), the
// uncovering fade from 0.9, and no touch reaching the menu while the cover is up.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/ExitPanelCanvasUI.h"
#include "game/screens/UIManager.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/state/FaderScreenKod.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;
using runtest::GameRun;

FaderScreenKod& Fader() {
    return *FaderScreenKod::instance();
}

/// Counts the main menus that came up (each load of the main scene makes one).
int MenusBuilt(GameRun& g, int frames) {
    int built = 0;
    ObjectId last = UIManager::instance() ? UIManager::instance()->id() : ObjectId{};
    for (int i = 0; i < frames; ++i) {
        g.Frames(1);
        if (UIManager* ui = UIManager::instance(); ui && ui->id() != last) {
            ++built;
            last = ui->id();
        }
    }
    return built;
}

TEST(FaderScreenKod, RequestsDuringAChangeAreDroppedAndOneSceneLoads) {
    GameRun g;
    g.WaitMenu();
    GameManager& gm = *GameManager::instance();
    ASSERT_NE(FaderScreenKod::instance(), nullptr);
    gm.SahneyiYukle("anaSahne", MenuState::MainMenu);
    ASSERT_TRUE(Fader().sahneYukleniyor());
    gm.SahneyiYukle("anaSahne", MenuState::MainMenu);
    g.Frames(3);
    // Later in the covering fade, a tap, a back press and a third request change nothing.
    gm.SahneyiYukle("anaSahne", MenuState::MainMenu);
    g.PressBack();
    g.Tap(UIManager::instance()->shopAcButon->node());
    EXPECT_EQ(MenusBuilt(g, 60), 1);
    EXPECT_FALSE(Fader().mesgul());
    EXPECT_EQ(gm.menuState, MenuState::MainMenu);
    EXPECT_FALSE(AdressableKontrol::erisim()->shopManagerUI)
        << "a tap under the cover opened a screen";
    EXPECT_FALSE(UIManager::instance()->_ExitPanelCanvas->acik());
    // Once uncovered, the next change runs.
    gm.SahneyiYukle("anaSahne", MenuState::MainMenu);
    EXPECT_EQ(MenusBuilt(g, 60), 1);
}

// With the cover fully up, the whole screen shows the mode's colour.
TEST(FaderScreenKod, TheCoverIsDrawnInTheColourOfTheColourMode) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        GameRun g({.width = 270, .height = 585, .pictures = true, .darkMode = dark});
        g.WaitMenu();
        FaderScreenKod& f = Fader();
        // The colour-mode manager's colour, which the fader reads.
        const Color want = f.GETColorDarkLightMode();
        ASSERT_EQ(want, dark ? DarkLightModeManager::instance()->DarkModeColor
                             : DarkLightModeManager::instance()->LightModeColor);
        GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
        ASSERT_TRUE(g.FramesUntil([&f] { return f._GecisEfekt->color().a >= f.maxGecisAlfa; }, 30));
        RenderSystem& render = *g.app().GetSystem<RenderSystem>();
        render.Draw();
        SDL_Surface* s = render.device().ReadPixels();
        ASSERT_NE(s, nullptr);
        const Uint32 p = static_cast<Uint32*>(s->pixels)[(s->h / 2) * (s->pitch / 4) + s->w / 2];
        SDL_FreeSurface(s);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), static_cast<int>(want.r * 255), 2);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), static_cast<int>(want.g * 255), 2);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), static_cast<int>(want.b * 255), 2);
    }
}

TEST(FaderScreenKod, UncoveringStartsAtNineTenthsWhateverTheCoverReached) {
    GameRun g;
    g.WaitMenu();
    FaderScreenKod& f = Fader();
    f.maxGecisAlfa = 0.5f;
    GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
    float peak = 0;
    for (int i = 0; i < 60 && f.mesgul(); ++i) {
        g.Frames(1);
        peak = std::max(peak, f._GecisEfekt->color().a);
    }
    EXPECT_FALSE(f.mesgul());
    EXPECT_NEAR(peak, 0.9f, 1e-4) << "the uncovering fade did not start at 0.9";
}

}  // namespace
