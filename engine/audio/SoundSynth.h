// Sounds made from a few numbers: voices (tones, sweeps, filtered noise) with soft envelopes,
// mixed and normalised into mono samples. The game's sounds are built this way at start-up,
// so no binary sound file ships.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSystem;

enum class Waveform { Sine, Triangle, Noise };

/// One layer of a sound. Frequencies glide exponentially from start to end; for noise they
/// are the low-pass cutoff instead.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float startHz = 440, endHz = 440;
    /// Seconds after the sound starts.
    float delay = 0;
    /// Rise time, seconds (a smooth curve, never a click).
    float attack = 0.005f;
    /// Time constant of the exponential fall after the attack, seconds.
    float decay = 0.2f;
    /// Length of the voice; the last 10 ms fade to silence.
    float length = 0.4f;
    float gain = 1.0f;
    /// Vibrato depth (fraction of the frequency) and rate (Hz).
    float vibratoDepth = 0, vibratoHz = 0;
    /// Adds a partial at this multiple of the frequency (0 = none), at `overtoneGain`.
    float overtone = 0, overtoneGain = 0;
};

struct SoundDef {
    std::vector<SynthVoice> voices;
    /// Peak level after mixing, 0..1.
    float peak = 0.6f;
    int sampleRate = 44100;
    /// Seed of the noise, so a sound is the same at every start.
    unsigned seed = 1;
};

/// Mono samples of the sound, -peak..peak.
std::vector<float> Synthesise(const SoundDef& def);

/// The standard game sounds by name: "land" (a soft thump), "coin" (a two-note chime),
/// "graze" (an airy swoosh), "death" (a falling, fading tone) and "click" (a short tick).
SoundDef StandardSound(const std::string& name);
/// Synthesises the standard sounds into `audio` as clips of the same names.
void AddStandardSounds(AudioSystem& audio);

}  // namespace engine
