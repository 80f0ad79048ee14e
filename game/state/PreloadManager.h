// The preload scene's manager: brings up the global scene, then loads the main scene, waits
// 0.6 s and lets it in. Its destruction (the preload scene going away) moves the game to the
// main menu.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class PreloadManager : public engine::Component {
  public:
    std::string globalSceneName = "global";
    std::string mainSceneName = "anaSahne";
    /// 0..1 while loading (what a loading bar shows).
    float progress() const { return progress_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Yukle();
    float progress_ = 0;
};
