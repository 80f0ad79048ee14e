// Plays the button-click sound for the game's buttons, and each reward's own sound.
#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/state/AudioController.h"
#include "game/state/OdulSesleri.h"

/// The one the game manager holds; sfx_buttonClick and the rewards' sounds are set by the
/// layout.
class SoundManager : public engine::Component {
  public:
    void PlaySfx_buttonClick() {
        if (AudioController* click = sfx_buttonClick.Get()) click->Play();
    }
    void PlayOdul(OdulSesi ses) {
        if (AudioController* s = odulSesleri[static_cast<std::size_t>(ses)].Get()) s->Play();
    }
    /// The game manager's sound manager plays `ses`; nothing without one.
    static void OdulSesiCal(OdulSesi ses);

    engine::Handle<AudioController> sfx_buttonClick;
    std::array<engine::Handle<AudioController>, kOdulSesleri.size()> odulSesleri;
};
