// The record's moves as events: every credit and debit of coins (with its reason and how it is
// shown), every addition to the total score and every level reached. GameManager makes each
// change and then raises its event; the coin counter, the missions and anything else that
// follows the record listen here instead of being called by whoever paid.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "game/core/GameEvent.h"
#include "game/core/PerApp.h"

/// Coins paid by a rewarded advertisement for gold (the game-over flow's extra gold and the
/// coin pop-up's).
inline constexpr int kReklamAltinOdulu = 25;

/// Why the balance moved.
enum class CoinSebebi {
    StarCoin,  ///< a star coin collected in a run
    Gift,      ///< the gift's coins
    Mission,   ///< a daily mission's reward
    Chest,     ///< a chest's reward
    Ad,        ///< a rewarded advertisement for gold
    Purchase,  ///< a shop item bought (a debit)
    Reset,     ///< all progress deleted
};

/// How the counter shows a move.
struct CoinGosterim {
    enum class Tur {
        Sayac,      ///< the counter moves to the new balance (counting, but for a single coin)
        Yildizlar,  ///< stars fly from `kaynak` to the counter, which moves as each lands
        Sonra,      ///< the payer shows the coins arriving later; the counter holds them back
    };
    Tur tur = Tur::Sayac;
    /// Where the stars start: screen pixels when `ekranda`, world units otherwise.
    engine::Vec2 kaynak{};
    bool ekranda = true;

    static CoinGosterim Ekrandan(engine::Vec2 p) { return {Tur::Yildizlar, p, true}; }
    static CoinGosterim Dunyadan(engine::Vec2 p) { return {Tur::Yildizlar, p, false}; }
    static CoinGosterim Sonra() { return {Tur::Sonra, {}, true}; }
};

/// One move of the balance, raised after the balance changed.
struct CoinHareketi {
    /// Positive for a credit, negative for a debit.
    std::int32_t miktar = 0;
    /// The balance after the move.
    std::int32_t bakiye = 0;
    CoinSebebi sebep = CoinSebebi::StarCoin;
    CoinGosterim gosterim{};
    /// Whether the counter counts towards the new balance (every move but a single coin and a
    /// reset) or shows it at once.
    bool animasyonlu = false;
};

/// An addition to the record's total score.
struct SkorHareketi {
    std::int32_t eklenen = 0;
    std::int32_t toplam = 0;
};

/// A level reached.
struct LevelHareketi {
    std::int32_t level = 0;
};

/// The current game's record events; a new App starts with no listeners. Main thread only.
struct KayitOlaylari {
    Kivra::GameEventOf<CoinHareketi> coin{"coinHareketi"};
    Kivra::GameEventOf<SkorHareketi> skor{"skorHareketi"};
    Kivra::GameEventOf<LevelHareketi> level{"levelHareketi"};

    static KayitOlaylari& Get() { return Kivra::PerApp<KayitOlaylari>(); }
};
