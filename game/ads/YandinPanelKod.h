// The game-over flow: after a death, a flash, a 0.6 s wait of real time, then what follows a
// death. Until the game-over screens exist, what follows is a restart of the run.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class YandinPanelKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    /// The full-view picture flashed at a death (optional).
    engine::SpriteRenderer* yandinFlash = nullptr;

    engine::Routine YandinFonksiyonRoutine();

  protected:
    void OnDestroy() override { flashTween.Kill(); }

  private:
    engine::Tween flashTween;
};
