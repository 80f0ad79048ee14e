// The interface's pictures (buttons, icons, coin), one atlas for the App's life at the
// screen's pixel density: rastered ahead on a loader's worker thread (Hazirla, Kur), or on
// first use.
#pragma once

#include <memory>
#include <string_view>

#include "engine/app/App.h"
#include "engine/render/Atlas.h"

class UiAtlas : public engine::AppSystem {
  public:
    /// The sprite of assets/sprites/ui/<name>.svg; an empty sprite without a render system.
    static engine::Sprite Get(std::string_view name);
    /// The atlas's build for a screen `screenHeight` pixels high (main thread).
    static engine::AtlasDef Tanim(float screenHeight);
    /// Whether the App's atlas exists already (main thread).
    static bool Hazir();
    /// Rasters the atlas of `def` (any thread; touches no App).
    static engine::AtlasImage Hazirla(const engine::AtlasDef& def);
    /// Makes the App's atlas from pixels rastered ahead, unless it exists (main thread).
    static void Kur(engine::AtlasImage image);

  private:
    static UiAtlas* Of();
    std::unique_ptr<engine::Atlas> atlas_;
};
