// The plain game-over screen: restart, home and the extra-gold advertisement. Its pieces pop in
// one after another (0.1 s apart, 0.2 s each); a back press during the pop-in only doubles its
// speed, a later one goes home.
#pragma once

#include <vector>

#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "game/screens/CanvasBackStackBase.h"

class YandinPanelKod;

class ReklamsizYandinCanvasKod : public CanvasBackStackBase {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;

    static constexpr float kPopAralik = 0.1f;
    static constexpr float kPopSure = 0.2f;

    YandinPanelKod* yandinPanelKod = nullptr;
    /// Whose children pop in, in child order (the screen's own node when not set).
    engine::Node* cocuklar = nullptr;
    /// One child that pops in first, at once (the restart): a player who restarts at once
    /// need not wait for the rest of the screen.
    engine::Node* ilkCikan = nullptr;

    /// The pop-in tweens still running (for tests).
    const std::vector<engine::Tween>& childTweenList() const { return childTweenList_; }
    /// Takes the screen away without going home: canvas off, off the back-button stack,
    /// object inactive (a continue that came after the offer had timed out).
    void Kaldir();

  protected:
    void CanvasAC() override;
    void CanvasKAPAT() override;
    void SpeedUpTweenForBackButton() override;
    void OnDisable() override;

  private:
    std::vector<engine::Tween> childTweenList_;
};
