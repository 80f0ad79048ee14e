// The preload scene's warm-up of what the first frames of the game draw: the glyphs that the
// texts of earlier runs rendered (each font and size's, kept by the render system in the data
// folder), rendered ahead of time a few milliseconds a frame while the main scene loads, so
// that the first menu frame, the first run frame and the first opening of each screen do not
// render them. The loading bar waits for it and follows it.
#pragma once

#include "engine/scene/Component.h"

class ShaderVariantPreloader : public engine::Component {
  public:
    /// Start warming up at the first frame.
    bool warmupOnStart = true;
    /// Milliseconds of each frame the warm-up may take.
    double frameBudgetMs = 4;

    /// Warms up everything at once.
    void WarmupShaderVariantCollection();
    /// 0..1; 1 once everything is warm (or when there is nothing to warm).
    float progress() const { return progress_; }
    bool done() const { return progress_ >= 1; }

  protected:
    void Start() override;
    void Update() override;

  private:
    bool running_ = false;
    float progress_ = 0;
};
