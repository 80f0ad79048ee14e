// The gallery's UI page: every control of the UI toolkit on one canvas, to look at and to
// poke while working on the interface.
#pragma once

#include <string>

#include "engine/app/App.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace yorunge {

/// The scene's name for --scene: the page over a plain background.
inline constexpr const char* kGalleryUiSceneName = "gallery-ui";
/// Folder of the interface's SVG sprites.
std::string UiAtlasFolder();
/// Builds the page on a new canvas of `scene` (sort order 10, so it sits over a gallery
/// already there): buttons with a press effect, a disabled button, switches, fills at several
/// amounts, a grid of 12 cells, a scroll list of 30 rows and text that shrinks or wraps.
/// Sprites come from `atlas` when given (the interface atlas); plain colours otherwise.
/// Returns the canvas node.
engine::Node& BuildGalleryUiPage(engine::Scene& scene, const engine::Atlas* atlas = nullptr);
/// Registers the "gallery-ui" scene: a camera, the interface atlas and the page.
void RegisterGalleryUiScene(engine::App& app);

}  // namespace yorunge
