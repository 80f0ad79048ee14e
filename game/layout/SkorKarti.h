// The score card a player shares after a run: a 1080 x 1350 picture of the run's score, its
// day (a daily run) or field, the best, the theme's sky and a planet with the character on it,
// in the language and the colour mode in use. On the desktop it is written into the pictures
// folder; in the browser it goes to the system's share sheet, else it is downloaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/CardImage.h"

namespace yorunge {

/// What a card shows.
struct SkorKartiBilgisi {
    int skor = 0;
    int enIyi = 0;
    /// A daily run: its day ("2027-01-04") and whether it was official; else the field's seed.
    bool gunluk = false;
    std::string gun;
    bool resmi = true;
    std::uint64_t tohum = 0;
    /// The theme's pictures folder number and the character's picture name.
    int temaNo = 1;
    std::string karakter;
    bool karanlik = false;
};

/// The card's layers; the texts in the selected language.
engine::CardImageDef SkorKartiTanimi(const SkorKartiBilgisi& bilgi);

/// The card for the run that just ended, as the game has it now.
SkorKartiBilgisi SimdikiSkorKarti();

/// What a share did, for the line the game-over screen shows.
struct PaylasimSonucu {
    bool ok = false;
    /// Desktop: the file written.
    std::filesystem::path yol;
    /// "KART_KAYDEDILDI", "KART_INDIRILDI" or "KART_HATA".
    const char* anahtar = "KART_HATA";
};

/// Makes the card and writes it into `folder` (created) under a name no earlier card took;
/// in the browser hands it to the page instead. Main thread only.
PaylasimSonucu SkorKartiPaylas(const SkorKartiBilgisi& bilgi, const std::filesystem::path& folder);

}  // namespace yorunge
