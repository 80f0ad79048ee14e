// The full-screen background flash of great shots: a flat picture that fades from FlashAlfa.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class FlashGroundSpriteKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    float FlashDuration = 0.5f;
    float FlashAlfa = 0.4f;
    /// The renderer on this node; the camera assigns and fits its picture.
    engine::SpriteRenderer* flashSprite = nullptr;

    void FlashGroundCalistir();

  protected:
    void Awake() override;
    void OnDestroy() override { flashTween.Kill(); }

  private:
    engine::Tween flashTween;
};
