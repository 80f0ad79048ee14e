/*
 * Applies the sound setting to one audio source by enabling it with its clip loaded, or disabling
 * it with the clip released.
 */
#include "game/state/AudioController.h"

#include "engine/scene/Node.h"
#include "game/state/Settings.h"

void AudioController::Awake() {
    audioSource = node().GetComponent<engine::AudioSource>();
}

void AudioController::SoundMuteOrActiveControl() {
    soundKontrol = Settings::SoundsBool();
    if (soundKontrol)
        SoundActive();
    else
        SoundMute();
}

void AudioController::SoundActive() {
    engine::AudioSource* source = audioSource.Get();
    // An enabled source is taken as already active, so repeated calls do not load the clip again.
    if (!source || source->enabled()) return;
    if (source->clip() && !source->clip()->loaded()) source->LoadAudioData();
    source->SetEnabled(true);
}

void AudioController::SoundMute() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !source->enabled()) return;
    if (source->clip() && source->clip()->loaded()) source->UnloadAudioData();
    source->SetEnabled(false);
}

void AudioController::Play() {
    // soundKontrol holds the setting last applied, so clip data is loaded or released here only
    // after a change.
    if (Settings::SoundsBool() != soundKontrol) SoundMuteOrActiveControl();
    engine::AudioSource* source = audioSource.Get();
    if (source && source->enabled()) source->Play();
}
