/*
 * Shows the plain game-over screen by popping in its children on staggered delays, with the back
 * button held meanwhile. A back press can speed the running tweens up. Closing the screen leads
 * home through the panel object, while Kaldir removes it without that step.
 */
#include "game/ads/ReklamsizYandinCanvasKod.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/YandinPanelKod.h"

void ReklamsizYandinCanvasKod::CanvasAC() {
    CanvasBackStackBase::CanvasAC();
    SetBackButonTweenBekle(true);
    for (engine::Tween& t : childTweenList_) t.Kill();
    childTweenList_.clear();
    engine::Node& root = cocuklar ? *cocuklar : node();
    const std::size_t n = root.childCount();
    childTweenList_.reserve(n);
    // The others keep their order; the first one to come takes no place in it.
    std::size_t sira = 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Node& child = root.child(i);
        child.SetLocalScale({0, 0, 1});
        engine::RectTransform* rt = engine::RectOf(child);
        if (!rt) continue;
        // With four children and the first one chosen, the delays are 0, 0.1, 0.2 and 0.3 s. With
        // none chosen, the first child already waits 0.1 s.
        const bool ilk = &child == ilkCikan;
        engine::Tween t = engine::ScaleTo(*rt, {1, 1}, kPopSure)
                              .SetEase(engine::Ease::OutBack)
                              .SetDelay(ilk ? 0.0f : kPopAralik * static_cast<float>(++sira));
        if (i + 1 == n)
            t.OnComplete([this] {
                SetBackButonTweenBekle(false);
                childTweenList_.clear();
            });
        childTweenList_.push_back(t);
    }
    // No tween means no completion callback, so the back button is freed at once.
    if (childTweenList_.empty()) SetBackButonTweenBekle(false);
}

void ReklamsizYandinCanvasKod::SpeedUpTweenForBackButton() {
    // The speed is set to 2, not multiplied, so further presses do not add to it.
    for (engine::Tween& t : childTweenList_)
        if (t.IsActive() && !t.IsComplete()) t.SetTimeScale(2);
}

void ReklamsizYandinCanvasKod::CanvasKAPAT() {
    // The scene reloads at home, so the canvas stays as it is until then.
    StackBackButton<CanvasBackStackBase>::Pop_AndroidBackButton(*this);
    yandinPanelKod->YandinPanelHomeBtnErisim();
}

// Avoids CanvasKAPAT, which would go home. A screen that is not open skips the stack and is only
// deactivated.
void ReklamsizYandinCanvasKod::Kaldir() {
    if (acik()) {
        Global::CanvasAC_KAPAT(*this, false);
        StackBackButton<CanvasBackStackBase>::Pop_AndroidBackButton(*this);
    }
    node().SetActive(false);
}

void ReklamsizYandinCanvasKod::OnDisable() {
    for (engine::Tween& t : childTweenList_) t.Kill(true);
    childTweenList_.clear();
    SetBackButonTweenBekle(false);
}

void ReklamsizYandinCanvasKod::RequireLinks(engine::LinkCheck& check) const {
    // Only this link is required: a null cocuklar falls back to the screen's own node, and a null
    // ilkCikan matches no child.
    check.Require(yandinPanelKod, "ReklamsizYandinCanvasKod.yandinPanelKod");
}
