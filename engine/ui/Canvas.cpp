/*
 * Fits a UI canvas to the screen. Awake ties it to its node's RectTransform, enabling and
 * disabling add it to and remove it from the UiSystem, and LayoutRoot converts pixels to canvas
 * units before laying out that rect.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/app/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(PixelSize screen, const CanvasDef& def) {
    if (screen.width <= 0 || screen.height <= 0 || def.referenceResolution.x <= 0 ||
        def.referenceResolution.y <= 0)
        return 1;
    // Blending in log2 makes doubling and halving cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 1, where a plain average gives 1.25. The early return keeps zero and negative
    // ratios out.
    float w = std::log2(static_cast<float>(screen.width) / def.referenceResolution.x);
    float h = std::log2(static_cast<float>(screen.height) / def.referenceResolution.y);
    return std::exp2(Lerp(w, h, Clamp01(def.matchWidthOrHeight)));
}

bool Canvas::hitTestable() const {
    if (!isActiveAndEnabled()) return false;
    const auto* tester = node().GetComponent<CanvasHitTester>();
    return tester && tester->isActiveAndEnabled();
}

void Canvas::LayoutRoot(PixelSize screen, Sides px) {
    scale_ = ScaleFor(screen, def_);
    size_ = {static_cast<float>(screen.width) / scale_, static_cast<float>(screen.height) / scale_};
    safeArea_ = {px.left / scale_, px.bottom / scale_, px.right / scale_, px.top / scale_};
    if (RectTransform* rt = rect_.Get()) rt->LayoutRoot(size_, scale_);
}

void Canvas::Awake() {
    RectTransform* rt = RectOf(node());
    if (!rt) {
        Log("ui: canvas \"", node().name(), "\" has no RectTransform; it is not drawn");
        return;
    }
    rect_ = rt;
    rt->canvas_ = this;
}

void Canvas::OnEnable() {
    UiSystem& ui = UiSystem::Of(App::Current());
    sequence_ = ui.NextSequence();
    ui.AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->RemoveCanvas(*this);
}

void Canvas::OnDestroy() {
    // Clears the back pointer only if it is still ours, so another canvas set there keeps its
    // link.
    if (RectTransform* rt = rect_.Get(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

}  // namespace engine
