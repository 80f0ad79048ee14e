/*
 * Checks the clip, node state and audio system in turn, loading on demand before playing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !clip_->LoadAudioData()) return;
    audio->Play(*clip_, volume_);
}

}  // namespace engine
