// Every sound effect of the game plays through one of these; it follows the sound setting.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

/// Needs an engine::AudioSource on the same node (fetched in Awake). A muted sound is not
/// played quietly: its source is disabled and its clip data released, and both come back when
/// sound is switched on. A change of the setting is applied lazily, at the next Play.
class AudioController : public engine::Component {
  public:
    /// Applies the sound setting now and remembers it in soundKontrol.
    void SoundMuteOrActiveControl();
    /// Applies a changed setting first; plays the clip when the source is enabled.
    void Play();

    bool soundKontrol = false;

  protected:
    void Awake() override;
    void Start() override { SoundMuteOrActiveControl(); }

  private:
    void SoundActive();
    void SoundMute();

    engine::Handle<engine::AudioSource> audioSource;
};
