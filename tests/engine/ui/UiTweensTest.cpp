// UI tweens: unscaled fades run on a paused game; tweens die with their component.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::UiApp;

TEST(UiTweens, UnscaledFadesMoveWhileTheGameIsPausedScaledOnesWait) {
    UiApp t;
    TweenManager::Install(t.app);
    Node& panel = CreateUiNode(*t.canvasNode, "Panel", Stretched());
    auto& group = panel.AddComponent<CanvasGroup>();
    Image& bar = CreateImage(panel, "Bar", {.sizeDelta = {500, 50}}, Color::White());
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0);
    t.app.SetTimeScale(0);
    // The last argument makes a tween run on unscaled time. FillTo below leaves it out and so
    // stands still while the time scale is 0.
    FadeGroup(group, 0, 0.5f, true);
    FillTo(bar, 1, 0.5f);
    MoveAnchored(*RectOf(bar.node()), {0, 300}, 0.5f, true).SetEase(Ease::Linear);
    ScaleTo(*RectOf(panel), {0.5f, 0.5f}, 0.5f, true);
    // The 40 frames have to cover the 0.5 second tweens, which takes at least 0.0125 seconds a
    // frame.
    for (int i = 0; i < 40; ++i) t.app.RunFrame();
    EXPECT_NEAR(group.alpha(), 0, 1e-4f);
    EXPECT_NEAR(RectOf(bar.node())->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(panel.localScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(bar.fillAmount(), 0) << "a scaled tween waits for the game";
    t.app.SetTimeScale(1);
    for (int i = 0; i < 40; ++i) t.app.RunFrame();
    EXPECT_NEAR(bar.fillAmount(), 1, 1e-4f);

    FadeGraphic(bar, 0, 1, true);
    // The fade was given a whole second and has not run a frame yet, so it is still active when
    // its image goes.
    bar.node().Destroy();
    t.app.RunFrame();
    t.app.RunFrame();  // the tween's link stops it before it writes into the destroyed image
    // Zero also means that the four finished tweens from above have been dropped.
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0u);
}

}  // namespace
