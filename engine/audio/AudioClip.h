// A sound held in memory as mono samples; its device-ready data is made on load and freed on
// release.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// SDL_mixer's sound, by pointer only.
struct Mix_Chunk;

namespace engine {

class AudioSystem;

/// Owned by the AudioSystem, which outlives every source that refers to it.
class AudioClip {
  public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Mono, -1..1.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    float lengthSeconds() const {
        return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
    }

    /// Converts the samples for the audio device; without a device it only marks the clip
    /// loaded. Returns whether the clip is loaded.
    bool LoadAudioData();
    /// Frees the device data (stopping the clip where it plays).
    void UnloadAudioData();
    bool loaded() const { return loaded_; }
    /// Plays through the App's audio system, counted there and here.
    int playCount() const { return plays_; }

  private:
    friend class AudioSystem;
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    bool loaded_ = false;
    int plays_ = 0;
    AudioSystem* system_ = nullptr;
    Mix_Chunk* chunk_ = nullptr;
    std::vector<std::uint8_t> deviceData_;  // what chunk_ points into
};

}  // namespace engine
