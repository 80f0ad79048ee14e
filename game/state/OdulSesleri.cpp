/*
 * Describes each reward's sound as a set of synthesiser voices and registers the finished clips
 * with the audio system. OdulSesleriniEkle walks kOdulSesleri, takes the clip's name from
 * OdulSesiAdi and, when that name has no clip yet, has the description from OdulSesiTanimi
 * synthesised and added. Nothing is kept here between calls. A new reward needs a case in both
 * switches and an entry in the array, or it gets no clip of its own.
 */
#include "game/state/OdulSesleri.h"

#include "engine/audio/AudioSystem.h"

using engine::SoundDef;
using engine::SynthVoice;
using engine::Waveform;

namespace {

/// A bell-like note: a sine with an inharmonic partial, a quick rise and a ringing fall.
SynthVoice Zil(float hz, float delay, float decay, float gain) {
    // Equal start and end frequencies keep the pitch level. The length is tied to the decay, so
    // one argument sets how long a note rings: a decay of 0.22 gives a length of 0.77.
    return {.wave = Waveform::Sine,
            .startHz = hz,
            .endHz = hz,
            .delay = delay,
            .attack = 0.004f,
            .decay = decay,
            .length = decay * 3.5f,
            .gain = gain,
            .overtone = 2.76f,
            .overtoneGain = 0.18f};
}

}  // namespace

std::string_view OdulSesiAdi(OdulSesi ses) {
    switch (ses) {
        case OdulSesi::Gorev:
            return "reward_claim";
        case OdulSesi::Sandik:
            return "reward_chest";
        case OdulSesi::SatinAlma:
            return "reward_purchase";
        case OdulSesi::Reklam:
            return "reward_ad";
        case OdulSesi::Hediye:
            return "reward_gift";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new reward lacks a case.
    return "reward_claim";
}

SoundDef OdulSesiTanimi(OdulSesi ses) {
    SoundDef d;
    switch (ses) {
        case OdulSesi::Gorev:
            // C6, E6, G6 one after another: done, and well done.
            d.voices = {Zil(1046.5f, 0, 0.10f, 0.7f), Zil(1318.5f, 0.08f, 0.10f, 0.75f),
                        Zil(1568.0f, 0.16f, 0.22f, 0.85f)};
            // The notes start 0.08 apart but the first two last 0.35 each, so they overlap; the
            // last ends at 0.16 + 0.77 = 0.93.
            d.peak = 0.55f;
            d.seed = 11;
            break;
        case OdulSesi::Sandik:
            // A hollow knock of the lid, then the coins inside glint.
            d.voices = {{.wave = Waveform::Triangle,
                         .startHz = 260,
                         .endHz = 140,
                         .attack = 0.003f,
                         .decay = 0.06f,
                         .length = 0.2f,
                         .gain = 1.0f},
                        {.wave = Waveform::Noise,
                         .startHz = 1800,
                         .endHz = 600,
                         .attack = 0.002f,
                         .decay = 0.03f,
                         .length = 0.1f,
                         .gain = 0.4f},
                        Zil(2093.0f, 0.09f, 0.12f, 0.55f),
                        Zil(2637.0f, 0.15f, 0.16f, 0.5f)};
            // The first bell enters at 0.09, while the triangle knock of length 0.2 still sounds,
            // which ties the two halves together.
            d.peak = 0.55f;
            d.seed = 12;
            break;
        case OdulSesi::SatinAlma:
            // A soft rattle of coins changing hands and a two-note "yes" (G5, D6).
            d.voices = {{.wave = Waveform::Noise,
                         .startHz = 5000,
                         .endHz = 2500,
                         .attack = 0.01f,
                         .decay = 0.08f,
                         .length = 0.25f,
                         .gain = 0.35f},
                        Zil(784.0f, 0.03f, 0.09f, 0.8f),
                        Zil(1174.7f, 0.12f, 0.2f, 0.85f)};
            d.peak = 0.55f;
            d.seed = 13;
            break;
        case OdulSesi::Reklam:
            // A bright sweep upwards with a shimmer, ending on a held note.
            d.voices = {{.wave = Waveform::Sine,
                         .startHz = 600,
                         .endHz = 1800,
                         .attack = 0.01f,
                         .decay = 0.25f,
                         .length = 0.35f,
                         .gain = 0.7f,
                         .vibratoDepth = 0.01f,
                         .vibratoHz = 18},
                        Zil(1760.0f, 0.3f, 0.25f, 0.8f)};
            // The bell starts at 0.3, before the sweep ends at 0.35, and its 1760 Hz lies close to
            // the sweep's final 1800, so the rise runs into the held note.
            d.peak = 0.5f;
            d.seed = 14;
            break;
        case OdulSesi::Hediye:
            // A pop of paper, then bells falling from high to low.
            d.voices = {{.wave = Waveform::Noise,
                         .startHz = 3000,
                         .endHz = 400,
                         .attack = 0.002f,
                         .decay = 0.05f,
                         .length = 0.15f,
                         .gain = 0.8f},
                        Zil(2349.3f, 0.06f, 0.1f, 0.6f),
                        Zil(1975.5f, 0.12f, 0.1f, 0.6f),
                        Zil(1568.0f, 0.18f, 0.12f, 0.65f),
                        Zil(1318.5f, 0.24f, 0.25f, 0.7f)};
            d.peak = 0.6f;
            d.seed = 15;
            break;
    }
    return d;
}

void OdulSesleriniEkle(engine::AudioSystem& audio) {
    for (OdulSesi ses : kOdulSesleri) {
        const std::string_view name = OdulSesiAdi(ses);
        // Tested before the synthesis, so a repeated call makes no samples again and a clip
        // already registered under the name wins.
        if (audio.FindClip(name)) continue;
        SoundDef d = OdulSesiTanimi(ses);
        audio.AddClip(std::string(name), engine::Synthesise(d), d.sampleRate);
    }
}
