// The preload scene's manager: a loading bar while the global scene (the persistent singletons)
// and then the main scene load; the main scene comes in 0.6 s after the bar is full. Its
// destruction (the preload scene going away) moves the game to the main menu.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/state/ShaderVariantPreloader.h"

class PreloadManager : public engine::Component {
  public:
    std::string globalSceneName = "global";
    std::string mainSceneName = "anaSahne";
    /// The bar; its fill runs from 0 to 1. May be null (no bar drawn).
    engine::Image* _loadingBar = nullptr;
    /// Largest advance of the bar per second of real time.
    float loadingBarSpeed = 1;
    /// The warm-up the main scene waits for (the bar follows the slower of the two); may be
    /// null.
    ShaderVariantPreloader* warmup = nullptr;

    /// The bar's fill, 0..1; it never moves backwards.
    float fill() const { return fill_; }
    /// The main scene is loaded and waits for activation (the bar is full from here on).
    bool anaSahneHazir() const { return anaSahneHazir_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine LoadSceneAsyncGlobalSahne();
    engine::Routine LoadSceneAsync();
    /// Moves the bar towards current + (progress / 0.9) / kacSahne, at most loadingBarSpeed per
    /// second.
    void SetLoadingBar(float operationProgress, int kacSahne);

    float fill_ = 0;
    bool anaSahneHazir_ = false;
};

namespace engine {
class Scene;
}

/// The preload scene: the title, the loading word and the bar over a plain background.
void BuildPreloadScene(engine::Scene& scene);
