// Base of the controls that react to touches: the events the UI system routes to them.
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class PointerHandler;

/// One touch's event. Positions are screen pixels (origin bottom-left, y up).
struct PointerEvent {
    int touchId = 0;
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 delta;
    /// Where the touch began.
    Vec2 pressPosition;
    /// The handler that got this touch's down, or nullptr.
    PointerHandler* pressTarget = nullptr;
    /// False once the touch became a drag: its release clicks nothing.
    bool eligibleForClick = true;
};

/// A touch is routed to the nearest active, enabled handler at or above the topmost graphic
/// under it. Per touch: enter and down when it begins; exit and enter as it moves off and on
/// (enter also reaches handlers other than the pressed one); up at its end, then click when it
/// ends over the handler that got the down and did not become a drag, then exit. A handler
/// that wants drags says so; it gets them from the nearest such handler above the graphic
/// once the touch has moved past the drag threshold.
class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    virtual void OnPointerEnter(const PointerEvent& e) { (void)e; }
    virtual void OnPointerExit(const PointerEvent& e) { (void)e; }
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
    virtual bool HandlesDrag() const { return false; }
    /// The touch began over this drag handler (before any drag): a moving list stops here.
    virtual void OnInitializeDrag(const PointerEvent& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEvent& e) { (void)e; }
    virtual void OnDrag(const PointerEvent& e) { (void)e; }
    virtual void OnEndDrag(const PointerEvent& e) { (void)e; }
};

}  // namespace engine
