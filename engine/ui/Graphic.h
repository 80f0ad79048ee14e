// Base of what a canvas draws (images, labels): colour, whether touches hit it, and a hit
// margin.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiDrawContext;

/// Needs a RectTransform on its node, added first. Drawn in hierarchy order within its
/// canvas; hit by a touch inside its rectangle when it is a raycast target.
class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    /// Whether touches stop at this graphic (and count as "over a control").
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    /// Canvas units per side of the rectangle; negative values grow the hit area.
    Sides hitMargin() const { return hitMargin_; }
    void SetHitMargin(Sides m) { hitMargin_ = m; }

    /// The RectTransform of its node, or nullptr.
    RectTransform* rectTransform() const { return rect_.Get(); }
    /// The screen point (pixels, y up) is inside the rectangle with the hit margin.
    bool HitTest(Vec2 screen) const;

    /// Appends its geometry; called by the UI system's draw pass only.
    virtual void Draw(UiDrawContext& context, const RectTransform& rect) = 0;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    void Awake() override;
    void OnDestroy() override;

  private:
    Handle<RectTransform> rect_;
    Color color_ = Color::White();
    bool raycastTarget_;
    Sides hitMargin_{};
};

}  // namespace engine
