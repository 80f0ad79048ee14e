#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
// The children that take a place: active ones with a RectTransform.
template <class F>
void ForEachPlaced(const Node& n, F&& f) {
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        Node& c = n.child(i);
        if (!c.activeSelf()) continue;
        if (RectTransform* rt = RectOf(c)) f(*rt);
    }
}
}  // namespace

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 p = child.pivot();
    child.SetAnchoredPosition({topLeft.x + p.x * size.x, -(topLeft.y + (1 - p.y) * size.y)});
}

int GridLayout::ActiveChildren() const {
    int count = 0;
    ForEachPlaced(node(), [&](RectTransform&) { ++count; });
    return count;
}

void GridLayout::FitContent(RectTransform& self) {
    if (!fitHeight_) return;
    int rows = (ActiveChildren() + columns_ - 1) / columns_;
    float h =
        padding_.top + padding_.bottom + (rows > 0 ? rows * cell_.y + (rows - 1) * spacing_.y : 0);
    // Only the height is the content's, and only while the anchors do not stretch it; the
    // width stays whatever the anchors make it.
    if (self.anchorMax().y == self.anchorMin().y) self.SetSizeDelta({self.sizeDelta().x, h});
}

void GridLayout::Arrange(RectTransform& self) {
    float inner = self.rect().width - padding_.left - padding_.right;
    float rowWidth = columns_ * cell_.x + (columns_ - 1) * spacing_.x;
    float x0 = padding_.left + (centred_ ? (inner - rowWidth) * 0.5f : 0);
    int i = 0;
    ForEachPlaced(node(), [&](RectTransform& c) {
        int col = i % columns_, row = i / columns_;
        Place(c, {x0 + col * (cell_.x + spacing_.x), padding_.top + row * (cell_.y + spacing_.y)},
              cell_);
        ++i;
    });
}

void VerticalLayout::FitContent(RectTransform& self) {
    if (!fitHeight_) return;
    float h = padding_.top + padding_.bottom;
    int n = 0;
    ForEachPlaced(node(), [&](RectTransform& c) {
        h += c.sizeDelta().y;
        ++n;
    });
    if (n > 1) h += (n - 1) * spacing_;
    if (self.anchorMax().y == self.anchorMin().y) self.SetSizeDelta({self.sizeDelta().x, h});
}

void VerticalLayout::Arrange(RectTransform& self) {
    float inner = self.rect().width - padding_.left - padding_.right;
    float y = padding_.top;
    ForEachPlaced(node(), [&](RectTransform& c) {
        // A child's height is its own size; after the first placement its anchors coincide,
        // so the size delta is the size.
        Vec2 size{controlWidth_ ? inner : c.sizeDelta().x, c.sizeDelta().y};
        Place(c, {padding_.left, y}, size);
        y += size.y + spacing_;
    });
}

}  // namespace engine
