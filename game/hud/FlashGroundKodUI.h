// A full-screen flash of the interface: its image jumps to FlashAlfa and fades out.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

/// On a full-screen image's node.
class FlashGroundKodUI : public engine::Component {
  public:
    float FlashDuration = 0.5f;
    float FlashAlfa = 0.4f;

    /// One flash; a second one restarts the fade from FlashAlfa.
    void FlashGroundCalistir();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Image* FlashGround = nullptr;
    /// Made by the first flash and restarted by later ones.
    engine::Tween flashTween;
};
