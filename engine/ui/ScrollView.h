// A viewport that scrolls its content along one axis: dragging with inertia, elastic or
// clamped edges, and a normalized position.
#pragma once

#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScrollAxis : std::uint8_t { Vertical, Horizontal };
enum class ScrollBounds : std::uint8_t {
    /// Dragging past an edge stretches with growing resistance; released, it springs back.
    Elastic,
    /// The content never passes an edge.
    Clamped,
};

/// On the viewport node, which should also carry a RectMask and a raycast-target image so
/// that drags over empty space reach it. Content is a child anchored by SetContent: at the
/// top edge (vertical) or left edge (horizontal), as wide (tall) as the viewport. Moves on
/// the unscaled clock, so lists scroll on paused screens.
class ScrollView : public PointerHandler {
  public:
    /// Anchors and pivots `content` for the axis; its size along the axis is its own (a
    /// layout group that fits its content sets it).
    void SetContent(RectTransform& content);
    RectTransform* content() const { return content_.Get(); }
    ScrollAxis axis() const { return axis_; }
    /// Call before SetContent.
    void SetAxis(ScrollAxis a) { axis_ = a; }
    ScrollBounds bounds() const { return bounds_; }
    void SetBounds(ScrollBounds b) { bounds_ = b; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    /// Share of the speed kept after one second of coasting.
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float r) { deceleration_ = Clamp01(r); }
    /// Seconds the elastic spring takes to bring the content back, roughly.
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }

    /// How far the content is scrolled from its start edge, canvas units (0..scrollRange()
    /// at rest; past the range while stretched).
    float offset() const;
    /// Content size minus viewport size along the axis, at least 0 (as of the last layout).
    float scrollRange() const;
    /// Vertical: 1 at the top, 0 at the bottom; horizontal: 0 at the left, 1 at the right.
    /// Outside 0..1 while an elastic edge is stretched. A content that fits reads 1 (vertical)
    /// or 0 (horizontal).
    float normalizedPosition() const;
    /// Jumps there (clamped to 0..1) and stops any coasting.
    void SetNormalizedPosition(float position);
    /// Canvas units per second along the scrolling direction (growing offset is positive).
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnInitializeDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    /// Advances coasting and the elastic spring by `seconds` (Update does this each frame).
    void Step(float seconds);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    void SetOffset(float offset);
    float viewSize() const;
    float contentSize() const;
    Handle<RectTransform> content_;
    ScrollAxis axis_ = ScrollAxis::Vertical;
    ScrollBounds bounds_ = ScrollBounds::Elastic;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float elasticity_ = 0.1f;
    float velocity_ = 0;
    float previousOffset_ = 0;
    float dragStartOffset_ = 0;
    Vec2 dragStartScreen_{};
    bool dragging_ = false;
};

}  // namespace engine
