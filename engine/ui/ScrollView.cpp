/*
 * Turns drags into one scroll offset, kept in the content's anchored position, so a change shows
 * on screen at the next layout. While a finger drags, OnDrag places the content and Step only
 * measures its speed against previousOffset_; after release Step alone moves it, by spring or by
 * coasting. Sizes come from the last layout, so the scroll range is 0 before there has been one.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// How far content stretched `over` past an edge is drawn: less and less as it is pulled,
// never more than the viewport.
float Rubber(float over, float view) {
    if (view <= 0) return 0;
    // With a view of 400, a pull of 200 gives (1 - 1 / 1.275) * 400, about 86 units.
    return (1 - 1 / (over * 0.55f / view + 1)) * view;
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays within 0..1 for x >= 0, so a long frame cannot blow the
    // spring up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Holds when the step crossed the target from either side; stopping there keeps the spring
    // from swinging past the edge.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollView::SetContent(RectTransform& content) {
    content_ = &content;
    if (axis_ == ScrollAxis::Vertical) {
        // With anchors and pivot on the top edge, anchored y equals the offset: 50 up shows
        // content 50 further down.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, content.sizeDelta().y});
        content.SetAnchoredPosition({0, 0});
    } else {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({content.sizeDelta().x, 0});
        content.SetAnchoredPosition({0, 0});
    }
    velocity_ = 0;
    previousOffset_ = 0;
}

float ScrollView::viewSize() const {
    const RectTransform* rt = RectOf(node());
    if (!rt) return 0;
    return axis_ == ScrollAxis::Vertical ? rt->rect().height : rt->rect().width;
}

float ScrollView::contentSize() const {
    const RectTransform* c = content_.Get();
    if (!c) return 0;
    return axis_ == ScrollAxis::Vertical ? c->rect().height : c->rect().width;
}

float ScrollView::scrollRange() const {
    return std::max(0.0f, contentSize() - viewSize());
}

float ScrollView::offset() const {
    const RectTransform* c = content_.Get();
    if (!c) return 0;
    // Content moves left as the offset grows, hence the negated x.
    return axis_ == ScrollAxis::Vertical ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void ScrollView::SetOffset(float off) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vec2 p = c->anchoredPosition();
    c->SetAnchoredPosition(axis_ == ScrollAxis::Vertical ? Vec2{p.x, off} : Vec2{-off, p.y});
}

float ScrollView::normalizedPosition() const {
    float range = scrollRange();
    if (range <= 0) return axis_ == ScrollAxis::Vertical ? 1.0f : 0.0f;
    float t = offset() / range;
    return axis_ == ScrollAxis::Vertical ? 1 - t : t;
}

void ScrollView::SetNormalizedPosition(float position) {
    position = Clamp01(position);
    float t = axis_ == ScrollAxis::Vertical ? 1 - position : position;
    SetOffset(t * scrollRange());
    velocity_ = 0;
    // Without this, a jump during a drag would look like a burst of speed to Step.
    previousOffset_ = offset();
}

void ScrollView::OnInitializeDrag(const PointerEvent&) {
    velocity_ = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    dragging_ = true;
    dragStartScreen_ = e.position;
    dragStartOffset_ = offset();
    velocity_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!dragging_) return;
    const RectTransform* rt = RectOf(node());
    if (!rt) return;
    // Converts pixels to canvas units: at 2 pixels per unit, 100 pixels up adds 50 to a vertical
    // offset. Measuring from the drag's start keeps clamping from building up an error.
    Vec2 moved = rt->localToScreen().Inverse().ApplyVector(e.position - dragStartScreen_);
    float raw = dragStartOffset_ + (axis_ == ScrollAxis::Vertical ? moved.y : -moved.x);
    float range = scrollRange(), view = viewSize();
    if (bounds_ == ScrollBounds::Clamped)
        raw = Clamp(raw, 0, range);
    else if (raw < 0)
        raw = -Rubber(-raw, view);
    else if (raw > range)
        raw = range + Rubber(raw - range, view);
    SetOffset(raw);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::OnDisable() {
    // OnDrag checks this flag, so a drag still routed here after disabling does nothing until the
    // next OnBeginDrag.
    dragging_ = false;
    velocity_ = 0;
}

void ScrollView::Update() {
    Step(App::Current().time().unscaledDeltaTime);
}

void ScrollView::Step(float dt) {
    if (!content_ || dt <= 0) return;
    float off = offset(), range = scrollRange();
    if (dragging_) {
        // Follows the finger; the speed is smoothed so that release coasts at the finger's.
        float v = (off - previousOffset_) / dt;
        // At 60 frames per second each frame blends in about a sixth of the new speed.
        velocity_ = Lerp(velocity_, v, std::min(1.0f, dt * 10));
        previousOffset_ = off;
        return;
    }
    // Signed distance past an edge: with range 500, offset 530 gives 30 and offset -20 gives -20,
    // so off - over is the edge itself.
    float over = off < 0 ? off : (off > range ? off - range : 0);
    if (bounds_ == ScrollBounds::Elastic && over != 0) {
        float target = off - over;
        off = SmoothDamp(off, target, velocity_, elasticity_, dt);
        if (std::fabs(off - target) < 0.01f) off = target, velocity_ = 0;
    } else if (inertia_ && velocity_ != 0) {
        // The power of dt makes coasting independent of frame rate: at 0.135, half a second keeps
        // about 37% of the speed.
        velocity_ *= std::pow(deceleration_, dt);
        if (std::fabs(velocity_) < 1) velocity_ = 0;
        off += velocity_ * dt;
    } else {
        velocity_ = 0;
    }
    if (bounds_ == ScrollBounds::Clamped) {
        // Also pulls the content back when the range has shrunk since the last step.
        float clamped = Clamp(off, 0, range);
        if (clamped != off) velocity_ = 0;
        off = clamped;
    }
    SetOffset(off);
    previousOffset_ = off;
}

}  // namespace engine
