// Short ways to build screens in code: a canvas root, UI nodes, images and labels.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// A root node of `scene` with a RectTransform, a Canvas and a CanvasHitTester.
Node& CreateCanvas(Scene& scene, std::string name, CanvasDef def = {});
/// A child of `parent` with a RectTransform placed by `def`.
Node& CreateUiNode(Node& parent, std::string name, const RectDef& def = {});
/// A child with an image of `color` (and `sprite`, if any).
Image& CreateImage(Node& parent, std::string name, const RectDef& def, Color color,
                   const Sprite& sprite = {});
/// A child with a label.
Label& CreateLabel(Node& parent, std::string name, const RectDef& def, std::string_view text,
                   int fontSize, Color color = Color::White());

/// A RectDef stretched over the whole parent, inset by `inset`.
RectDef Stretched(Sides inset = {});
/// A RectDef of `size` anchored and pivoted at `anchor` (for example {0.5, 1} top centre),
/// moved by `position`.
RectDef AnchoredAt(Vec2 anchor, Vec2 size, Vec2 position = {});

}  // namespace engine
