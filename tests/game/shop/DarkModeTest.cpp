// The colour mode in the real game, headless: every registered element recoloured on a flip
// from the menu and from the settings, a screen opened after the flip right from its first
// frame, the sky's dark picture, and the three roles with their alpha rules.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/gameplay/CameraAspect.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/AyarlarCanvasKod.h"
#include "game/screens/UIManager.h"
#include "game/shop/DarkModeElements.h"
#include "game/shop/TemaData.h"
#include "tests/support/GameRun.h"

namespace {

using engine::Color;
using runtest::GameRun;

std::vector<DarkModeElement*> LiveElements(GameRun& g) {
    std::vector<DarkModeElement*> out;
    engine::SceneManager& scenes = g.app().scenes();
    auto walk = [&out](engine::Scene& s) {
        for (std::size_t r = 0; r < s.rootCount(); ++r)
            s.root(r).GetComponentsInChildren<DarkModeElement>(out);
    };
    for (std::size_t i = 0; i < scenes.loadedCount(); ++i) walk(scenes.loaded(i));
    walk(scenes.PersistentScene());
    std::erase_if(out, [](DarkModeElement* e) { return !e->enabled(); });
    return out;
}

bool Close(Color a, Color b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-4f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

/// Every enabled element shows its role's colour in the current mode; returns how many
/// images and texts were checked.
int ExpectAllInMode(GameRun& g) {
    DarkLightModeManager& m = *DarkLightModeManager::instance();
    const std::vector<DarkModeElement*> live = LiveElements(g);
    EXPECT_EQ(m.kayitliSayisi(), static_cast<int>(live.size()))
        << "the manager's list holds exactly the enabled elements";
    int checked = 0;
    for (DarkModeElement* e : live) {
        const std::string where = e->node().name();
        if (auto* item = dynamic_cast<UIDarkModeItem*>(e); item && item->image) {
            const Color want = item->alfaKoru ? item->RenkSimdi().WithAlpha(item->image->color().a)
                                              : item->RenkSimdi();
            EXPECT_TRUE(Close(item->image->color(), want)) << where;
            ++checked;
        } else if (auto* text = dynamic_cast<UIDarkModeText*>(e); text && text->textLabel) {
            const Color want = text->RenkSimdi().WithAlpha(text->textLabel->color().a);
            EXPECT_TRUE(Close(text->textLabel->color(), want)) << where;
            ++checked;
        }
    }
    return checked;
}

TEST(DarkMode, EveryElementFollowsAFlipAndAScreenOpenedAfterItStartsInTheMode) {
    GameRun g;
    g.WaitMenu();
    DarkLightModeManager& m = *DarkLightModeManager::instance();
    ASSERT_FALSE(DarkLightModeManager::GetIsDarkMode());
    const int onMenu = ExpectAllInMode(g);
    EXPECT_GT(onMenu, 8) << "the menu's texts and the exit panel are bound";
    CameraAspect& cam = g.camera();
    TemaData& tema = *TemaData::Current();
    // A picture is its texture and its place in it (small screens pack both skies in one).
    auto key = [](const engine::Sprite& s) {
        return std::tuple(s.texture.index, s.texture.generation, s.u0, s.v0);
    };
    auto sky = [&cam, key] { return key(cam.BG_Arenderer->sprite()); };
    EXPECT_EQ(sky(), key(tema.GetBgBackgroundSprite()));
    const auto lightSky = sky();

    // The menu's button flips the mode and every listed element follows at once.
    UIManager& ui = *UIManager::instance();
    engine::Node* button = ui.node().scene()->Find("AnaMenu/guvenliAlan/KaranlikModButton");
    ASSERT_NE(button, nullptr);
    g.Tap(*button);
    ASSERT_TRUE(DarkLightModeManager::GetIsDarkMode());
    EXPECT_EQ(ExpectAllInMode(g), onMenu);
    EXPECT_NE(sky(), lightSky) << "the sky shows its dark picture";
    EXPECT_EQ(sky(), key(tema.GetBgBackgroundSprite()));

    // The settings screen, built after the flip, is dark before it draws a frame.
    const int before = m.kayitliSayisi();
    AdressableKontrol::erisim()->AyarlarCanvasREF_OlusturSil(true);
    ASSERT_NE(AdressableKontrol::erisim()->ayarlarCanvasKod.Get(), nullptr);
    EXPECT_GT(m.kayitliSayisi(), before + 10) << "the settings screen's pieces registered";
    const int withSettings = ExpectAllInMode(g);
    g.Frames(2);

    // Its own switch flips back to light; the screen and the menu under it follow.
    auto& ayarlar =
        dynamic_cast<AyarlarCanvasKod&>(*AdressableKontrol::erisim()->ayarlarCanvasKod.Get());
    ayarlar.karanlikAnahtari.toggle->SetIsOn(false);
    g.Frames(1);
    ASSERT_FALSE(DarkLightModeManager::GetIsDarkMode());
    EXPECT_EQ(ExpectAllInMode(g), withSettings);
    EXPECT_EQ(sky(), lightSky);
}

TEST(DarkMode, RolesReverseEachOtherTextKeepsItsAlphaAndAnUnknownRoleIsWhite) {
    GameRun g;
    g.WaitMenu();
    DarkLightModeManager& m = *DarkLightModeManager::instance();
    engine::Scene& scene = *g.app().scenes().ActiveScene();
    engine::Node& root = scene.CreateNode("roller");
    auto image = [&root](const char* name, Color c) -> engine::Image& {
        engine::Image& i = root.CreateChild(name).AddComponent<engine::Image>();
        i.SetColor(c);
        return i;
    };
    engine::Image& ui = image("ui", Color::Hex(0x123456, 0.5f));
    engine::Image& reverse = image("reverse", Color::White());
    engine::Image& odd = image("odd", Color::Black());
    engine::Label& text = root.CreateChild("text").AddComponent<engine::Label>();
    text.SetColor(Color::White().WithAlpha(0.5f));
    engine::Label& temaText = root.CreateChild("temaText").AddComponent<engine::Label>();
    DarkMode::Bagla(ui, DarkLightModeType::UI);
    DarkMode::Bagla(reverse, DarkLightModeType::ReserveUI);
    DarkMode::Bagla(odd, static_cast<DarkLightModeType>(7));
    DarkMode::Bagla(text, DarkLightModeType::ReserveUI);
    DarkMode::Bagla(temaText, DarkLightModeType::TemaTextColor);
    const TemaTextDarkLightModeCOLOR& temaRenk =
        TemaData::Current()->CurrentTemaItem().temaTextDarkLightModeCOLOR;

    struct Case {
        bool dark;
        Color ui, reverse;
        Color tema;
    };
    for (const Case& c : {Case{false, m.LightModeColor, m.DarkModeColor, temaRenk.lightTextColor},
                          Case{true, m.DarkModeColor, m.LightModeColor, temaRenk.darkTextColor}}) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        if (DarkLightModeManager::GetIsDarkMode() != c.dark) m.SwitchDarkLightMode();
        EXPECT_EQ(ui.color(), c.ui) << "an image takes the role's alpha";
        EXPECT_EQ(reverse.color(), c.reverse);
        EXPECT_EQ(odd.color(), Color::White());
        EXPECT_EQ(text.color(), c.reverse.WithAlpha(0.5f)) << "a text keeps its own alpha";
        EXPECT_EQ(temaText.color(), c.tema.WithAlpha(temaText.color().a));
    }
    // A disabled element is not told; enabled again, it catches up.
    reverse.node().SetActive(false);
    m.SwitchDarkLightMode();
    EXPECT_EQ(reverse.color(), m.LightModeColor) << "told while disabled";
    reverse.node().SetActive(true);
    EXPECT_EQ(reverse.color(), m.DarkModeColor);
}

}  // namespace
