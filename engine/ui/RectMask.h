// Clips the children of a UI node to its rectangle, for drawing and for touches (the
// viewport of a scroll view).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// On a UI node (after its RectTransform). Clips to the screen-aligned bounds of the
/// rectangle, so a rotated mask clips to its bounding box. Masks nest by intersection.
class RectMask final : public Component {
  protected:
    void Awake() override {
        if (RectTransform* rt = RectOf(node())) {
            rect_ = rt;
            rt->mask_ = this;
        }
    }
    void OnDestroy() override {
        if (RectTransform* rt = rect_.Get(); rt && rt->mask_ == this) rt->mask_ = nullptr;
    }

  private:
    Handle<RectTransform> rect_;
};

}  // namespace engine
