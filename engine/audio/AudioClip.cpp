/*
 * Keeps a clip's loaded flag in step with its device data, leaving the conversion and the freeing
 * to the AudioSystem it belongs to.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioClip::~AudioClip() {
    UnloadAudioData();
}

bool AudioClip::LoadAudioData() {
    if (loaded_) return true;
    // A failed conversion leaves loaded_ false, so a later call tries again.
    if (system_ && system_->hasDevice() && !system_->Convert(*this)) return false;
    loaded_ = true;
    return true;
}

void AudioClip::UnloadAudioData() {
    if (system_) system_->Unload(*this);
    loaded_ = false;
}

}  // namespace engine
