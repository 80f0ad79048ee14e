// Sound output on SDL2_mixer, or no device at all (headless, or when none opens): the API is
// the same and every play is counted, so tests can check what would have sounded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioSystemDef {
    /// Open an audio device (false when headless).
    bool device = true;
    int frequency = 44100;
    /// Mixer channels: sounds that may overlap.
    int channels = 16;
};

/// One per App. Main thread only.
class AudioSystem : public AppSystem {
  public:
    explicit AudioSystem(AudioSystemDef def = {});
    ~AudioSystem() override;

    /// The App's audio, or nullptr.
    static AudioSystem* Current();

    /// True when a device is open and sounds are heard.
    bool hasDevice() const { return open_; }
    /// Adds a clip that lives as long as this system; a name in use replaces nothing and
    /// returns the existing clip.
    AudioClip& AddClip(std::string name, std::vector<float> samples, int sampleRate);
    AudioClip* FindClip(std::string_view name) const;

    /// Plays a loaded clip once at `volume` (0..1, times the master volume). An unloaded clip
    /// plays nothing and is not counted.
    void Play(AudioClip& clip, float volume = 1.0f);
    /// 0..1, for everything.
    float masterVolume() const { return master_; }
    void SetMasterVolume(float volume);
    /// Every counted play since the start.
    int playCount() const { return plays_; }
    /// In the background the sounds playing hold where they are and new ones are not started;
    /// coming back lets the held ones go on.
    void OnApplicationPause(bool paused) override;
    bool paused() const { return paused_; }

  private:
    friend class AudioClip;
    bool Convert(AudioClip& clip);
    void Unload(AudioClip& clip);

    AudioSystemDef def_;
    bool open_ = false;
    bool paused_ = false;
    bool sdlAudioStarted_ = false;
    int deviceFrequency_ = 0;
    std::uint16_t deviceFormat_ = 0;  // SDL_AudioFormat
    int deviceChannels_ = 0;
    float master_ = 1.0f;
    int plays_ = 0;
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
