// A screen-space layer of UI drawn over the world: its scaler from the reference resolution,
// its sort order among canvases, and the safe area in its units.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// How a canvas scales with the screen.
struct CanvasDef {
    /// Higher orders draw later (on top) and are hit-tested first.
    int sortOrder = 0;
    /// The screen the layout was made for, in canvas units.
    Vec2 referenceResolution{1080, 1920};
    /// 0: scale with the width, 1: with the height; between them a logarithmic blend, so a
    /// screen twice as wide and half as tall keeps the reference scale at 0.5.
    float matchWidthOrHeight = 0.5f;
    /// Mirrored while the UI reads right to left (UiSystem::SetRightToLeft). Off for layers
    /// that belong to the run or that place their pieces at screen points (flying coins).
    bool followsReadingDirection = true;
};

/// On the root UI node of a screen (a root of its scene, after its RectTransform). A canvas
/// that is off is neither drawn nor hit-tested; its CanvasHitTester switches touches alone.
class Canvas final : public Component {
  public:
    explicit Canvas(CanvasDef def = {}) : def_(def) {}

    int sortOrder() const { return def_.sortOrder; }
    void SetSortOrder(int order) { def_.sortOrder = order; }
    const CanvasDef& def() const { return def_; }
    void SetReferenceResolution(Vec2 r) { def_.referenceResolution = r; }
    void SetMatchWidthOrHeight(float m) { def_.matchWidthOrHeight = Clamp01(m); }

    /// Pixels per canvas unit for a screen of `screen` pixels.
    static float ScaleFor(PixelSize screen, const CanvasDef& def);
    /// As of the last layout.
    float scaleFactor() const { return scale_; }
    /// The canvas in canvas units, as of the last layout.
    Vec2 size() const { return size_; }
    /// The safe area's insets in canvas units, as of the last layout.
    Sides safeArea() const { return safeArea_; }
    /// Enabled, active, and its node's CanvasHitTester is too.
    bool hitTestable() const;

    /// Sizes the root for a screen; called by the UI system's layout pass.
    void LayoutRoot(PixelSize screen, Sides safeAreaPixels);
    RectTransform* rectTransform() const { return rect_.Get(); }
    std::uint64_t sequence() const { return sequence_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    CanvasDef def_;
    Handle<RectTransform> rect_;
    float scale_ = 1;
    Vec2 size_{};
    Sides safeArea_{};
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
