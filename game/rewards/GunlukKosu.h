// The daily run: one field a UTC day, the same for every player. Its seed comes from the day
// alone (GunlukTohum); the day from the network clock when it is trusted, else the device's
// date, and a day taken from the device is unofficial. The first kSayilanDeneme tries of a day
// count (for its board and its best); any number more can be played for fun.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Random.h"

class GameData;
struct GunlukKosuGunu;

/// A calendar day (UTC).
struct GunlukTarih {
    int yil = 1970, ay = 1, gun = 1;
    /// "2027-01-04".
    std::string Metin() const;
    /// Days since 1970-01-01.
    std::int64_t EpochGunu() const;
    static GunlukTarih EpochGunundan(std::int64_t gunler);
    /// "YYYY-MM-DD" of a real date; nullopt otherwise.
    static std::optional<GunlukTarih> Oku(std::string_view text);
    bool operator==(const GunlukTarih&) const = default;
};

/// Static only; main thread only. The state of the daily run in progress lives per App.
class GunlukKosu {
  public:
    static constexpr int kSayilanDeneme = 3;

    /// The day's seed: SplitMix64's finaliser over the days since 1970-01-01 xor'ed with a fixed
    /// constant. Changing it changes every day's field for every player: never change it.
    static std::uint64_t GunlukTohum(const GunlukTarih& gun);

    struct Bugun {
        GunlukTarih tarih;
        /// From a trusted network answer (or the day setting); false: the device's date.
        bool resmi = false;
    };
    /// Today as the game's clock has it now.
    static Bugun BugunNe();

    /// The record's entry for `gun`, or nullptr.
    static const GunlukKosuGunu* Gun(const GameData& g, const std::string& gun);
    /// Tries still counted today, 0 to kSayilanDeneme.
    static int KalanDeneme(const GameData& g, const std::string& gun);

    /// The menu's daily button: the next anaSahne is the day's run, started at once.
    static void Baslat();
    /// The run being played (or about to be) is today's daily run.
    static bool Aktif();
    /// The day of the daily run in progress (valid while Aktif()).
    static const Bugun& AktifGun();
    /// Whether the try in progress counts for the board (within the day's first tries).
    static bool DenemeSayiliyor();

    /// Called as anaSahne starts building: a daily scene seeds the game's generator with the
    /// day's seed (each of its restarts again), and the first other scene after daily ones
    /// gets back the generator as it was before them. `oyunda`: the scene starts in a run.
    static void SahneKuruluyor(bool oyunda);
    /// A daily run has started: one try used (saved), counted or for fun.
    static void KosuBasladi(GameData& g);
    /// The run ended with `skor`: true when it is the day's new best of the counted tries.
    static bool KosuBitti(GameData& g, int skor);
    /// Leaves the daily run (the menu).
    static void Birak();
};
