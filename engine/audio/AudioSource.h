// A sound player on a node: a clip, a volume and Play.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays only while active and enabled, through the App's audio system.
class AudioSource : public Component {
  public:
    AudioClip* clip() const { return clip_; }
    /// The clip must belong to the App's audio system (which outlives sources).
    void SetClip(AudioClip* clip) { clip_ = clip; }
    /// 0..1.
    float volume() const { return volume_; }
    void SetVolume(float v) { volume_ = Clamp01f(v); }

    /// Plays the clip once, loading its data first when needed. Does nothing without a clip,
    /// while disabled or inactive, or without an audio system.
    void Play();
    /// Loads or frees the clip's data (load ahead to avoid a hitch at the first play).
    bool LoadAudioData() { return clip_ && clip_->LoadAudioData(); }
    void UnloadAudioData() {
        if (clip_) clip_->UnloadAudioData();
    }

  private:
    static float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
};

}  // namespace engine
