// The interface's pictures (buttons, icons, coin), one atlas for the App's life, made on
// first use at the screen's pixel density.
#pragma once

#include <memory>
#include <string_view>

#include "engine/app/App.h"
#include "engine/render/Atlas.h"

class UiAtlas : public engine::AppSystem {
  public:
    /// The sprite of assets/sprites/ui/<name>.svg; an empty sprite without a render system.
    static engine::Sprite Get(std::string_view name);

  private:
    std::unique_ptr<engine::Atlas> atlas_;
};
