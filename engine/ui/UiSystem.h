// The UI's per-App system: the canvases in sort order, their layout, drawing over the world,
// and the routing of touches to controls.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class UiDrawContext;

/// Made by the first canvas that is enabled (or by Of). Each frame, in its Poll hook, which
/// runs after the Input system's hook (an Input installed later moves this hook behind its own
/// from the next frame on): lays out every canvas and routes this frame's touches, so by the
/// per-frame hooks IsPointerOverControl answers for touches that began this very frame. It
/// draws every canvas over the world inside the render system's draw, laying out again first
/// so that changes made during the frame show. Main thread only.
class UiSystem final : public AppSystem, public ScreenOverlay {
  public:
    explicit UiSystem(App& app);
    ~UiSystem() override;

    /// The App's UI system, made on first use.
    static UiSystem& Of(App& app);
    /// The current App's UI system, or nullptr.
    static UiSystem* Current();

    /// The screen in pixels: the render system's output, else the App's size.
    PixelSize screenSize() const;
    /// Insets of the screen that notches and system bars cover, in pixels.
    Sides safeAreaPixels() const { return safeArea_; }
    void SetSafeAreaPixels(Sides insets) { safeArea_ = insets; }
    /// Screen pixels a touch must move from where it began before it becomes a drag.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// Lays out every enabled canvas for the current screen.
    void Layout();
    /// Mirrors every canvas that follows the reading direction from the next layout: rows
    /// run from the right, texts align to the other side, pictures marked so turn round.
    void SetRightToLeft(bool on) { rightToLeft_ = on; }
    bool rightToLeft() const { return rightToLeft_; }
    /// Routes touches to controls; the Poll hook calls it with the Input system's touches.
    void ProcessTouches(std::span<const Touch> touches);

    /// The topmost raycast-target graphic under a screen point, on the hit-testable canvases.
    struct Hit {
        Graphic* graphic = nullptr;
        /// False when a canvas group above it is not interactable.
        bool interactable = false;
        /// The canvas it is on.
        const Canvas* canvas = nullptr;
    };
    Hit HitTest(Vec2 screen) const;
    /// A control (any raycast-target graphic of a hit-testable canvas) is under the point,
    /// as laid out at the start of this frame; always true while touches are held.
    bool IsOverControl(Vec2 screen) const { return holding_ || HitTest(screen).graphic != nullptr; }
    /// Touches that begin in the next `seconds` of real time reach no control and count as
    /// over one, so they tap nothing at all, unless they land on a canvas sorted above
    /// `belowSortOrder`; a later call may lengthen the hold or raise the order, never lower
    /// either while it lasts. A screen that closes holds them: the taps meant for it, made
    /// while it goes away, must not land on what lies under it (a screen over it still takes
    /// its own).
    void HoldTouches(double seconds, int belowSortOrder);
    /// Touches beginning in this frame are held.
    bool holdingTouches() const { return holding_; }
    /// The touch with this finger id was over a control when this frame's touches were
    /// routed; false for a touch the UI has not seen.
    bool IsPointerOverControl(int touchId) const;

    void DrawOverlay(DrawList& list) override;

    /// Enabled canvases, in drawing order as of the last layout.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    std::uint64_t NextSequence() { return ++sequence_; }

  private:
    struct PointerState {
        int touchId = 0;
        Handle<PointerHandler> press, hover, drag;
        Vec2 pressPosition;
        bool eligibleForClick = true;
        bool dragging = false;
        bool over = false;
        bool ended = false;
        /// Began while touches were held: it reaches nothing until it ends.
        bool held = false;
    };
    void Connect();
    void AddPollHook();
    void SortCanvases();
    void LayoutNode(RectTransform& rt, const Rect& parentRect, const Affine2D& parentToScreen,
                    const Canvas& canvas, bool mirrored);
    void DrawNode(RectTransform& rt, UiDrawContext& context);
    bool HitNode(const RectTransform& rt, Vec2 screen, bool interactable, Hit& out) const;
    static void SetHover(PointerState& s, PointerHandler* target, const PointerEvent& e);

    App& app_;
    HookId hook_ = 0;
    Input* input_ = nullptr;
    RenderSystem* render_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<PointerState> pointers_;
    Sides safeArea_{};
    bool rightToLeft_ = false;
    float dragThreshold_ = 12;
    std::uint64_t sequence_ = 0;
    /// Real time (App::time().realtimeSinceStartup) until which touches are held.
    double heldUntil_ = -1;
    int heldBelow_ = 0;
    /// Set once a frame, where touches are routed.
    bool holding_ = false;
};

}  // namespace engine
