// The rectangle of a UI node: anchors in its parent's rectangle, a pivot, a position from the
// anchors and a size; the UI system turns these into a rectangle and a matrix to the screen.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Node;
class RectMask;

/// Sides of a rectangle in canvas units (a hit margin, padding, safe-area insets).
struct Sides {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const Sides&) const = default;
    static constexpr Sides All(float v) { return {v, v, v, v}; }
};

/// How to place a new UI node. Anchors and pivot are fractions of the parent's rectangle
/// (0, 0 bottom-left; 1, 1 top-right); position and size are canvas units.
struct RectDef {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point (the anchors lerped by the pivot).
    Vec2 anchoredPosition{};
    /// The size beyond the anchors' span: the size itself when both anchors coincide.
    Vec2 sizeDelta{100, 100};
};

/// Every UI node has one, added before its other UI components. The node's own local
/// position is written by the layout from the anchored position; its local scale and rotation
/// (z turns, x and y squash) apply about the pivot. A canvas's root is sized by its canvas.
class RectTransform final : public Component {
  public:
    RectTransform() = default;
    explicit RectTransform(const RectDef& def) : def_(def) {}

    Vec2 anchorMin() const { return def_.anchorMin; }
    Vec2 anchorMax() const { return def_.anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max) { def_.anchorMin = min, def_.anchorMax = max; }
    Vec2 pivot() const { return def_.pivot; }
    void SetPivot(Vec2 p) { def_.pivot = p; }
    Vec2 anchoredPosition() const { return def_.anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { def_.anchoredPosition = p; }
    Vec2 sizeDelta() const { return def_.sizeDelta; }
    void SetSizeDelta(Vec2 s) { def_.sizeDelta = s; }
    /// Places the lower-left and upper-right edges at these offsets from their anchors
    /// (stretching between anchors that differ), keeping anchors and pivot.
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    /// Stretches over the whole parent, inset by `inset` on each side.
    void Fill(Sides inset = {});
    /// When on, the anchors span the screen's safe area (notches, system bars); for a direct
    /// child of a canvas.
    bool fitsSafeArea() const { return fitsSafeArea_; }
    void SetFitsSafeArea(bool on) { fitsSafeArea_ = on; }

    /// The rectangle in its own space (the pivot at the origin), canvas units, as of the last
    /// layout.
    Rect rect() const { return rect_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }
    /// Own space to screen pixels (origin bottom-left, y up), as of the last layout.
    const Affine2D& localToScreen() const { return toScreen_; }
    Vec2 LocalToScreen(Vec2 local) const { return toScreen_.Apply(local); }
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
    /// The pivot in screen pixels.
    Vec2 screenPosition() const { return {toScreen_.tx, toScreen_.ty}; }
    /// Axis-aligned bounds of the rectangle in screen pixels.
    Rect ScreenBounds() const;
    /// The point is inside the rectangle grown by negative (shrunk by positive) `margin`.
    bool ContainsScreenPoint(Vec2 screen, Sides margin = {}) const;
    /// False until the first layout that reached this node.
    bool laidOut() const { return laidOut_; }

    /// Computes the rectangle from the parent's (in the parent's own space) and the parent's
    /// matrix; writes the node's local position. Called by the UI system's layout pass. When
    /// mirrored (a canvas of a language read from the right) the anchors, the pivot and the
    /// position's x are reflected in the parent's middle, so a row laid out from the left runs
    /// from the right; the definition itself stays as written.
    void Layout(const Rect& parentRect, const Affine2D& parentToScreen, bool mirrored = false);
    /// True when the last layout mirrored this rectangle.
    bool mirrored() const { return mirrored_; }
    /// The root of a canvas: `size` canvas units at `scale` pixels per unit.
    void LayoutRoot(Vec2 size, float scale);

    /// The UI components on the same node, registered by themselves (nullptr when absent).
    Graphic* graphic() const { return graphic_; }
    CanvasGroup* group() const { return group_; }
    RectMask* mask() const { return mask_; }
    LayoutGroup* layoutGroup() const { return layout_; }
    Canvas* canvas() const { return canvas_; }

  private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask;
    friend class LayoutGroup;
    friend class Canvas;

    RectDef def_;
    Rect rect_{};
    Affine2D toScreen_{};
    bool laidOut_ = false;
    bool mirrored_ = false;
    bool fitsSafeArea_ = false;
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    LayoutGroup* layout_ = nullptr;
    Canvas* canvas_ = nullptr;
};

/// The node's RectTransform (found without a dynamic cast), or nullptr.
RectTransform* RectOf(const Node& node);

}  // namespace engine
