/*
 * Ties a graphic to the RectTransform of its node on waking, which gives drawing and hit-testing a
 * rectangle, and unties it on destruction.
 */
#include "engine/ui/Graphic.h"

#include "engine/app/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void Graphic::Awake() {
    RectTransform* rt = RectOf(node());
    if (!rt) {
        Log("ui: graphic on \"", node().name(), "\" has no RectTransform; it is not drawn");
        return;
    }
    rect_ = rt;
    rt->graphic_ = this;
}

void Graphic::OnDestroy() {
    // Another graphic may have claimed the slot since.
    if (RectTransform* rt = rect_.Get(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

bool Graphic::HitTest(Vec2 screen) const {
    const RectTransform* rt = rect_.Get();
    return rt && rt->ContainsScreenPoint(screen, hitMargin_);
}

}  // namespace engine
