/*
 * Builds UI nodes from code, adding the RectTransform before any other UI component because those
 * register themselves with it. The image and label helpers go through CreateUiNode and return the
 * component, whose node() gives the node; the RectDef helpers only compute placement.
 */
#include "engine/ui/UiFactory.h"

#include "engine/ui/CanvasHitTester.h"

namespace engine {

Node& CreateCanvas(Scene& scene, std::string name, CanvasDef def) {
    Node& n = scene.CreateNode(std::move(name));
    n.AddComponent<RectTransform>(
        RectDef{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}});
    n.AddComponent<Canvas>(def);
    n.AddComponent<CanvasHitTester>();
    return n;
}

Node& CreateUiNode(Node& parent, std::string name, const RectDef& def) {
    Node& n = parent.CreateChild(std::move(name));
    n.AddComponent<RectTransform>(def);
    return n;
}

Image& CreateImage(Node& parent, std::string name, const RectDef& def, Color color,
                   const Sprite& sprite) {
    auto& img = CreateUiNode(parent, std::move(name), def).AddComponent<Image>();
    img.SetColor(color);
    img.SetSprite(sprite);
    return img;
}

Label& CreateLabel(Node& parent, std::string name, const RectDef& def, std::string_view text,
                   int fontSize, Color color) {
    auto& label = CreateUiNode(parent, std::move(name), def).AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

RectDef Stretched(Sides inset) {
    RectDef d{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f}};
    // In a parent 200 wide, insets of 10 left and 30 right give a size delta of -40 and a position
    // of -10: the rectangle is 160 wide, centred at 90, and spans 10 to 170.
    d.sizeDelta = {-(inset.left + inset.right), -(inset.bottom + inset.top)};
    d.anchoredPosition = {(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f};
    return d;
}

RectDef AnchoredAt(Vec2 anchor, Vec2 size, Vec2 position) {
    // The pivot sits on the anchor, so {0.5, 1} with position {0, -20} puts the top edge 20 units
    // below the parent's.
    return {.anchorMin = anchor,
            .anchorMax = anchor,
            .pivot = anchor,
            .anchoredPosition = position,
            .sizeDelta = size};
}

}  // namespace engine
