/*
 * Opens the SDL_mixer device, converts mono float clips to its format and plays them on mixer
 * channels. AddClip gives a clip its system pointer; the clip's LoadAudioData then calls Convert,
 * and Play uses the resulting chunk until Unload frees it. Without a device, clips still load and
 * their plays are still counted.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/Log.h"

namespace engine {

AudioSystem::AudioSystem(AudioSystemDef def) : def_(def) {
    if (!def_.device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("audio: no audio subsystem, running silent: ", SDL_GetError());
        return;
    }
    sdlAudioStarted_ = true;
    if (Mix_OpenAudio(def_.frequency, AUDIO_S16SYS, 2, 512) != 0) {
        Log("audio: no audio device, running silent: ", Mix_GetError());
        // SDL's audio did start, so sdlAudioStarted_ stays true and the destructor quits it
        // without closing a mixer.
        return;
    }
    open_ = true;
    Mix_QuerySpec(&deviceFrequency_, &deviceFormat_, &deviceChannels_);
    Mix_AllocateChannels(def_.channels);
}

AudioSystem::~AudioSystem() {
    if (open_) Mix_HaltChannel(-1);
    // Chunks are freed while the mixer is still open, since Unload asks it which channels play
    // them; the clip destructors then find no chunk left.
    for (auto& c : clips_) c->UnloadAudioData();
    clips_.clear();
    if (open_) Mix_CloseAudio();
    if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<AudioSystem>() : nullptr;
}

AudioClip& AudioSystem::AddClip(std::string name, std::vector<float> samples, int sampleRate) {
    if (AudioClip* existing = FindClip(name)) return *existing;
    clips_.push_back(std::make_unique<AudioClip>(std::move(name), std::move(samples), sampleRate));
    clips_.back()->system_ = this;
    return *clips_.back();
}

AudioClip* AudioSystem::FindClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::OnApplicationPause(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioSystem::Play(AudioClip& clip, float volume) {
    if (!clip.loaded() || paused_) return;
    // Counted before the device is checked, so a silent run or a sound that finds no free channel
    // still counts.
    ++plays_;
    ++clip.plays_;
    if (!open_ || !clip.chunk_) return;
    int channel = Mix_PlayChannel(-1, clip.chunk_, 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    float v = std::clamp(volume, 0.0f, 1.0f) * master_;
    // Volume stays with the channel, so each play sets it anew: 0.5 at a master of 0.5 gives 0.25,
    // and 0.25 × 128 = 32.
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

bool AudioSystem::Convert(AudioClip& clip) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate_, deviceFormat_,
                          static_cast<Uint8>(deviceChannels_), deviceFrequency_) < 0) {
        Log("audio: cannot convert clip ", clip.name(), ": ", SDL_GetError());
        return false;
    }
    const std::size_t bytes = clip.samples_.size() * sizeof(float);
    // SDL converts in place and may need more room than the input: with a len_mult of 2, 1000
    // samples are 4000 bytes and the buffer 8000.
    clip.deviceData_.assign(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(clip.deviceData_.data(), clip.samples_.data(), bytes);
    cvt.buf = clip.deviceData_.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log("audio: converting clip ", clip.name(), " failed: ", SDL_GetError());
        clip.deviceData_.clear();
        return false;
    }
    Uint32 len = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
    // The chunk points at deviceData_ without copying it, so the buffer must not change until
    // Unload has freed the chunk.
    clip.chunk_ = Mix_QuickLoad_RAW(clip.deviceData_.data(), len);
    if (!clip.chunk_) {
        Log("audio: clip ", clip.name(), " did not load: ", Mix_GetError());
        clip.deviceData_.clear();
        return false;
    }
    return true;
}

void AudioSystem::Unload(AudioClip& clip) {
    if (!clip.chunk_) return;
    // A chunk must not be freed while a channel still plays it.
    if (open_)
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == clip.chunk_) Mix_HaltChannel(ch);
    Mix_FreeChunk(clip.chunk_);
    clip.chunk_ = nullptr;
    clip.deviceData_.clear();
    clip.deviceData_.shrink_to_fit();
}

}  // namespace engine
