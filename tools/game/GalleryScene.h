// The gallery: every sprite of the gallery atlas, Turkish text at several sizes, a particle
// burst and a trail, to look at while working on how things are drawn.
#pragma once

#include <string>

#include "engine/app/App.h"

namespace yorunge {

/// The scene's name for --scene.
inline constexpr const char* kGallerySceneName = "gallery";
/// Folder of the gallery's SVG sprites.
std::string GalleryAtlasFolder();
/// Registers the "gallery" scene; its atlas is rasterised while the load is pending.
void RegisterGalleryScene(engine::App& app);

}  // namespace yorunge
