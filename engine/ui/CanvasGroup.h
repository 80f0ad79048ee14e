// Alpha and interactivity for a whole subtree of a canvas (fading screens, disabled panels).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// On a UI node (after its RectTransform). Groups nest: alphas multiply down the tree, and a
/// group that is not interactable or does not block raycasts rules its whole subtree.
class CanvasGroup final : public Component {
  public:
    /// 0..1, multiplied into every graphic below.
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    /// Off: touches still stop at the subtree's graphics, but no control there gets events.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Off: touches pass through the subtree as if its graphics were not there.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  protected:
    void Awake() override {
        if (RectTransform* rt = RectOf(node())) {
            rect_ = rt;
            rt->group_ = this;
        }
    }
    void OnDestroy() override {
        if (RectTransform* rt = rect_.Get(); rt && rt->group_ == this) rt->group_ = nullptr;
    }

  private:
    Handle<RectTransform> rect_;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
