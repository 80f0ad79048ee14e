#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

RectTransform* RectOf(const Node& node) {
    // The layout and hit-test walks ask this for every node every frame; comparing the exact
    // type is a pointer compare where a dynamic_cast walks the class hierarchy.
    for (const auto& c : node.components())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // size = span + sizeDelta and the edges sit at anchor + offset, so the size delta is the
    // offsets' difference and the pivot lands where it splits them.
    def_.sizeDelta = offsetMax - offsetMin;
    def_.anchoredPosition = {Lerp(offsetMin.x, offsetMax.x, def_.pivot.x),
                             Lerp(offsetMin.y, offsetMax.y, def_.pivot.y)};
}

void RectTransform::Fill(Sides inset) {
    def_.anchorMin = {0, 0};
    def_.anchorMax = {1, 1};
    SetOffsets({inset.left, inset.bottom}, {-inset.right, -inset.top});
}

Rect RectTransform::ScreenBounds() const {
    Vec2 c[4] = {toScreen_.Apply({rect_.x, rect_.y}), toScreen_.Apply({rect_.xMax(), rect_.y}),
                 toScreen_.Apply({rect_.xMax(), rect_.yMax()}),
                 toScreen_.Apply({rect_.x, rect_.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, Sides m) const {
    if (!laidOut_) return false;
    Vec2 p = ScreenToLocal(screen);
    return p.x >= rect_.x + m.left && p.x <= rect_.xMax() - m.right && p.y >= rect_.y + m.bottom &&
           p.y <= rect_.yMax() - m.top;
}

void RectTransform::Layout(const Rect& parent, const Affine2D& parentToScreen, bool mirrored) {
    RectDef d = def_;
    if (mirrored) {
        d.anchorMin.x = 1 - def_.anchorMax.x;
        d.anchorMax.x = 1 - def_.anchorMin.x;
        d.pivot.x = 1 - def_.pivot.x;
        d.anchoredPosition.x = -def_.anchoredPosition.x;
    }
    mirrored_ = mirrored;
    Vec2 lo{parent.x + d.anchorMin.x * parent.width, parent.y + d.anchorMin.y * parent.height};
    Vec2 hi{parent.x + d.anchorMax.x * parent.width, parent.y + d.anchorMax.y * parent.height};
    Vec2 size = (hi - lo) + d.sizeDelta;
    Vec2 pivotAt{Lerp(lo.x, hi.x, d.pivot.x) + d.anchoredPosition.x,
                 Lerp(lo.y, hi.y, d.pivot.y) + d.anchoredPosition.y};
    Node& n = node();
    Vec3 p = n.localPosition();
    if (p.x != pivotAt.x || p.y != pivotAt.y) n.SetLocalPosition({pivotAt.x, pivotAt.y, p.z});
    rect_ = {-d.pivot.x * size.x, -d.pivot.y * size.y, size.x, size.y};
    toScreen_ = parentToScreen * n.LocalMatrix();
    laidOut_ = true;
}

void RectTransform::LayoutRoot(Vec2 size, float scale) {
    // The root's node sits at the screen's lower-left corner and scales canvas units to
    // pixels, so that node positions of UI nodes read as screen pixels.
    Node& n = node();
    n.SetLocalPosition({0, 0, n.localPosition().z});
    n.SetLocalScale({scale, scale, 1});
    n.SetLocalEulerAngles({});
    rect_ = {0, 0, size.x, size.y};
    toScreen_ = Affine2D{scale, 0, 0, scale, 0, 0};
    laidOut_ = true;
}

}  // namespace engine
