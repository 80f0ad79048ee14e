// The small widgets on a real canvas and scene: the flash restarts from its alpha, the pulse
// breathes on and stops where it stands when disabled, the floating notice rises, fades and goes.
#include <gtest/gtest.h>

#include "engine/render/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "game/hud/FlashGroundKodUI.h"
#include "game/hud/FloatingTextKod.h"
#include "game/hud/YuzenButonTween.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;

// Adds the tween manager that the widgets' animations run on. Seconds() turns time into whole 1/60
// s frames; the added half rounds to the nearest, so 0.1 s gives 6 frames and a product just under
// a whole number does not lose one.
struct WidgetApp : uitest::UiApp {
    WidgetApp() { TweenManager::Install(app); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) app.RunFrame();
    }
};

TEST(FlashGroundKodUI, ASecondFlashRestartsTheFadeFromItsAlpha) {
    WidgetApp t;
    Image& img = CreateImage(*t.canvasNode, "flash", Stretched(), Color::White());
    auto& flash = img.node().AddComponent<FlashGroundKodUI>();
    EXPECT_EQ(img.color().a, 0) << "a new flash shows before it is asked";
    flash.FlashGroundCalistir();
    EXPECT_FLOAT_EQ(img.color().a, flash.FlashAlfa);
    t.Seconds(0.1f);
    // The alpha after six frames is kept as the yardstick. Six frames after the second flash it
    // must be the same; a first fade still running alongside would have pulled it lower.
    const float midway = img.color().a;
    EXPECT_LT(midway, flash.FlashAlfa);
    flash.FlashGroundCalistir();
    EXPECT_FLOAT_EQ(img.color().a, flash.FlashAlfa);
    t.Seconds(0.1f);
    EXPECT_NEAR(img.color().a, midway, 1e-3) << "the second flash did not start over";
    t.Seconds(0.5f);
    EXPECT_NEAR(img.color().a, 0, 1e-4);
}

TEST(YuzenButonTween, PulsesWhileEnabledAndStopsWhereItStands) {
    WidgetApp t;
    Image& img =
        CreateImage(*t.canvasNode, "buton", AnchoredAt({0.5f, 0.5f}, {200, 200}), Color::White());
    Node& n = img.node();
    n.AddComponent<YuzenButonTween>();
    // One breath takes a second: down to 0.9 in the first half, back to 1 in the second.
    t.Seconds(0.5f);
    EXPECT_NEAR(n.localScale().x, 0.9f, 0.01f);
    t.Seconds(0.5f);
    EXPECT_NEAR(n.localScale().x, 1.0f, 0.01f) << "the pulse does not come back";
    // A quarter second more leaves the scale between its two ends, so a disable that snapped back
    // to 1 or on to 0.9 would be noticed.
    t.Seconds(0.25f);
    n.SetActive(false);
    const float stopped = n.localScale().x;
    // Enabling and disabling with no frame between must neither move the scale nor leave a
    // restarted pulse running.
    n.SetActive(true);
    n.SetActive(false);
    t.Seconds(0.3f);
    EXPECT_FLOAT_EQ(n.localScale().x, stopped);
}

TEST(FloatingTextKod, RisesFadesAndIsGoneAfterASecond) {
    WidgetApp t;
    Node& holder = t.scene->CreateNode("notice");
    auto& kod = holder.AddComponent<FloatingTextKod>();
    Node* made = nullptr;
    // The factory stands in for the notice's prefab and keeps the node it made, so the test can
    // follow it.
    kod.floatingTextPref = [&made](Node& parent) -> WorldText& {
        made = &parent.CreateChild("text");
        return made->AddComponent<WorldText>();
    };
    kod.FloatingTextOlustur(holder, {1, 2});
    ASSERT_NE(made, nullptr);
    // The handle comes back empty once the node is destroyed, whereas `made` would dangle; `made`
    // is therefore not used after the last wait.
    const Handle<Node> text(made);
    EXPECT_EQ(made->GetComponent<WorldText>()->text(), "YETERSİZ ANAHTAR");
    t.Seconds(0.5f);
    // Halfway through, the text has risen 0.25 from its start at y = 2 and has already faded out,
    // though its node still exists.
    EXPECT_NEAR(made->localPosition().y, 2.25f, 1e-3);
    EXPECT_NEAR(made->GetComponent<WorldText>()->color().a, 0, 1e-3);
    t.Seconds(0.6f);
    EXPECT_FALSE(text.Get()) << "the notice stayed";
}

}  // namespace
