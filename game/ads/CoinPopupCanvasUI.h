// The coin pop-up: coins for watching a rewarded advertisement. It opens from the coin counter
// and from the shop when coins are short, popping its panel in on the real clock.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/screens/CanvasBackStackBase.h"

/// A screen on the back-button stack. Main thread only.
class CoinPopupCanvasUI : public CanvasBackStackBase {
  public:
    static constexpr float kPopSuresi = 0.2f;

    /// The development button's reward: the advertisement's coins without an advertisement.
    void TEST_AltinVerBtnFunc();
    /// The panel that pops (the canvas's first child).
    engine::Node* coinPopupChild() const { return coinPopupChild_; }

  protected:
    void Start() override;
    void OnDestroy() override;
    void CanvasAC() override;
    void CanvasKAPAT() override;

  private:
    engine::Node* coinPopupChild_ = nullptr;
    engine::Tween coinPopupAnim;
};

namespace engine {
class Scene;
}

/// Builds the hidden pop-up as a root of `scene`: the panel with the coins on offer, the
/// rewarded-ad button that pays them and a close button.
CoinPopupCanvasUI& BuildCoinPopup(engine::Scene& scene, int sortOrder = 45);
