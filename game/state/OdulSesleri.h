// The rewards' own sounds, made as the game's other sounds are (engine/audio/SoundSynth.h):
// each reward a player earns or pays for is heard as its own, so a claim never sounds like a
// purchase.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/SoundSynth.h"

namespace engine {
class AudioSystem;
}

enum class OdulSesi {
    Gorev,      ///< a mission's reward claimed: three rising notes
    Sandik,     ///< a chest box opened: a wooden knock and a sparkle
    SatinAlma,  ///< a purchase paid: two quick chimes over a soft rattle
    Reklam,     ///< an advertisement's coins: a bright upward sweep
    Hediye,     ///< the gift bursting: a pop and a falling shower of bells
};
inline constexpr std::array<OdulSesi, 5> kOdulSesleri = {
    OdulSesi::Gorev, OdulSesi::Sandik, OdulSesi::SatinAlma, OdulSesi::Reklam, OdulSesi::Hediye};

/// The clip's name in the audio system ("reward_claim", ...).
std::string_view OdulSesiAdi(OdulSesi ses);
engine::SoundDef OdulSesiTanimi(OdulSesi ses);
/// Synthesises the rewards' sounds into `audio` (once; a clip already there is kept).
void OdulSesleriniEkle(engine::AudioSystem& audio);
