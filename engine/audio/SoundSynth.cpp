/*
 * Renders sound definitions to samples. Each voice runs its own oscillator or filtered noise, is
 * shaped by Envelope and added into one shared buffer at its delay; the finished mix is then
 * scaled to the wanted peak. StandardSound supplies the definitions by name, and AddStandardSounds
 * renders them and hands them to the audio system as clips.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Level of a voice at t seconds after its own start. The attack follows a smoothstep curve, 0.5 at
// half the attack time and 1 at its end; from there the level falls to about 0.37 after one decay
// time. Outside the voice's length it is 0.
float Envelope(const SynthVoice& v, float t) {
    if (t < 0 || t >= v.length) return 0;
    float e;
    if (t < v.attack) {
        float x = t / v.attack;
        e = x * x * (3 - 2 * x);
    } else {
        e = std::exp(-(t - v.attack) / std::max(1e-4f, v.decay));
    }
    float tail = v.length - t;
    // Scales down linearly over the last 10 ms, so 5 ms before the end the level is halved.
    // Without it a voice whose decay has not died out would stop with a click.
    if (tail < 0.01f) e *= tail / 0.01f;
    return e;
}

}  // namespace

std::vector<float> Synthesise(const SoundDef& def) {
    float total = 0;
    // The buffer ends with the voice that ends last: for "coin" that is 0.075 + 0.5 = 0.575 s, or
    // 25358 samples at 44100 Hz. No voices give an empty result.
    for (const SynthVoice& v : def.voices) total = std::max(total, v.delay + v.length);
    const int rate = def.sampleRate;
    std::vector<float> out(static_cast<std::size_t>(std::ceil(total * static_cast<float>(rate))),
                           0.0f);
    // All noise voices draw from this one generator in turn, so adding or reordering one changes
    // the noise of those after it.
    Random noise(def.seed);
    for (const SynthVoice& v : def.voices) {
        double phase = 0, phase2 = 0;
        float lowpass = 0, lowpass2 = 0;
        const std::size_t first = static_cast<std::size_t>(v.delay * static_cast<float>(rate));
        const std::size_t count = static_cast<std::size_t>(v.length * static_cast<float>(rate));
        // The floor of 1 Hz keeps a zero start frequency from dividing by zero.
        const float ratio = v.endHz / std::max(1.0f, v.startHz);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate);
            // The glide covers equal ratios in equal times: from 170 to 60 Hz the midpoint is
            // about 101 Hz, not 115.
            float hz = v.startHz * std::pow(ratio, t / v.length);
            if (v.vibratoDepth > 0) hz *= 1 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
            float s = 0;
            switch (v.wave) {
                case Waveform::Sine:
                    s = std::sin(static_cast<float>(phase) * kTwoPi);
                    break;
                case Waveform::Triangle:
                    // Runs from 1 at phase 0 down to -1 at phase 0.5 and back up.
                    s = 4 * std::fabs(static_cast<float>(phase) - 0.5f) - 1;
                    break;
                case Waveform::Noise: {
                    // Two one-pole low-passes: a gentle 12 dB slope keeps the hiss soft.
                    float a = 1 - std::exp(-kTwoPi * hz / static_cast<float>(rate));
                    // The coefficient a grows with the cutoff, about 0.12 for 900 Hz at 44100 Hz.
                    // Both filter states carry over from sample to sample, and the second stage
                    // smooths the output of the first.
                    lowpass += a * (noise.Range(-1.0f, 1.0f) - lowpass);
                    lowpass2 += a * (lowpass - lowpass2);
                    s = lowpass2 * 2.5f;
                    break;
                }
            }
            if (v.overtone > 0 && v.wave != Waveform::Noise)
                s += v.overtoneGain * std::sin(static_cast<float>(phase2) * kTwoPi);
            out[first + i] += s * v.gain * Envelope(v, t);
            // Phase is counted in cycles and summed step by step, so a changing frequency bends
            // the tone without a jump. Dropping the whole cycles keeps the value small, and so
            // precise once cast to float.
            phase += hz / static_cast<float>(rate);
            phase -= std::floor(phase);
            // The partial needs its own phase: with a multiple such as 2.76, scaling the wrapped
            // main phase would jump at every wrap. Built on hz, it follows the glide and vibrato
            // too.
            phase2 += hz * v.overtone / static_cast<float>(rate);
            phase2 -= std::floor(phase2);
        }
    }
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A mix peaking at 1.25 with a wanted peak of 0.5 is multiplied by 0.4, so voice gains matter
    // only relative to each other. A silent mix is left alone, as its peak of 0 cannot be divided
    // by.
    if (peak > 0)
        for (float& s : out) s *= def.peak / peak;
    return out;
}

// An unknown name returns a definition without voices, which synthesises to no samples. Fields
// left out of a voice keep the defaults of SynthVoice.
SoundDef StandardSound(const std::string& name) {
    SoundDef d;
    if (name == "land") {
        // A low body that drops in pitch, a soft felt-like click on top.
        d.voices = {{.wave = Waveform::Sine,
                     .startHz = 170,
                     .endHz = 60,
                     .attack = 0.004f,
                     .decay = 0.09f,
                     .length = 0.28f,
                     .gain = 1.0f,
                     .overtone = 2,
                     .overtoneGain = 0.25f},
                    {.wave = Waveform::Noise,
                     .startHz = 900,
                     .endHz = 250,
                     .attack = 0.002f,
                     .decay = 0.025f,
                     .length = 0.08f,
                     .gain = 0.35f}};
        d.peak = 0.55f;
    } else if (name == "coin") {
        // Two bell-like notes a fifth apart (E6, B6), the second slightly later and longer.
        d.voices = {{.wave = Waveform::Sine,
                     .startHz = 1318.5f,
                     .endHz = 1318.5f,
                     .attack = 0.004f,
                     .decay = 0.12f,
                     .length = 0.3f,
                     .gain = 0.8f,
                     .overtone = 2.76f,
                     .overtoneGain = 0.15f},
                    {.wave = Waveform::Sine,
                     .startHz = 1975.5f,
                     .endHz = 1975.5f,
                     .delay = 0.075f,
                     .attack = 0.004f,
                     .decay = 0.22f,
                     .length = 0.5f,
                     .gain = 0.9f,
                     .overtone = 2.76f,
                     .overtoneGain = 0.12f}};
        d.peak = 0.45f;
    } else if (name == "graze") {
        // Filtered air whose brightness rises and falls, like something passing close by.
        d.voices = {{.wave = Waveform::Noise,
                     .startHz = 600,
                     .endHz = 3200,
                     .attack = 0.09f,
                     .decay = 0.12f,
                     .length = 0.34f,
                     .gain = 1.0f},
                    {.wave = Waveform::Sine,
                     .startHz = 520,
                     .endHz = 780,
                     .attack = 0.08f,
                     .decay = 0.1f,
                     .length = 0.3f,
                     .gain = 0.12f}};
        d.peak = 0.5f;
    } else if (name == "death") {
        // A falling tone with a slow wobble over a dull rumble; long and soft, not harsh.
        d.voices = {{.wave = Waveform::Triangle,
                     .startHz = 440,
                     .endHz = 110,
                     .attack = 0.01f,
                     .decay = 0.35f,
                     .length = 0.8f,
                     .gain = 0.7f,
                     .vibratoDepth = 0.03f,
                     .vibratoHz = 7},
                    {.wave = Waveform::Sine,
                     .startHz = 220,
                     .endHz = 55,
                     .attack = 0.01f,
                     .decay = 0.4f,
                     .length = 0.8f,
                     .gain = 0.6f},
                    {.wave = Waveform::Noise,
                     .startHz = 400,
                     .endHz = 120,
                     .attack = 0.005f,
                     .decay = 0.15f,
                     .length = 0.4f,
                     .gain = 0.4f}};
        d.peak = 0.55f;
    } else if (name == "click") {
        // A short, rounded tick: a quick high blip with a touch of noise.
        d.voices = {{.wave = Waveform::Sine,
                     .startHz = 1500,
                     .endHz = 900,
                     .attack = 0.002f,
                     .decay = 0.014f,
                     .length = 0.05f,
                     .gain = 1.0f},
                    {.wave = Waveform::Noise,
                     .startHz = 5000,
                     .endHz = 3000,
                     .attack = 0.0015f,
                     .decay = 0.005f,
                     .length = 0.02f,
                     .gain = 0.3f}};
        // Because every mix is normalised, this value and not the gains sets how loud a sound is
        // beside the others.
        d.peak = 0.35f;
    }
    return d;
}

void AddStandardSounds(AudioSystem& audio) {
    // These names must match the branches of StandardSound, or the clip comes out empty.
    for (const char* name : {"land", "coin", "graze", "death", "click"}) {
        SoundDef d = StandardSound(name);
        audio.AddClip(name, Synthesise(d), d.sampleRate);
    }
}

}  // namespace engine
