// Plays the button-click sound for the game's buttons.
#pragma once

#include "engine/scene/Component.h"
#include "game/state/AudioController.h"

/// The one the game manager holds; sfx_buttonClick is set by the layout.
class SoundManager : public engine::Component {
  public:
    void PlaySfx_buttonClick() {
        if (AudioController* click = sfx_buttonClick.Get()) click->Play();
    }

    engine::Handle<AudioController> sfx_buttonClick;
};
