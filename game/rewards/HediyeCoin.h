// The gift's rules, apart from its screen: five taps, each cracking the gift a little more and
// sending two coin stars of one coin; the fifth bursts it with seven stars more, 17 coins in all.
#pragma once

namespace Kivra {

/// One gift (a fresh one per opening of the gift screen). Main thread only.
class HediyeCoinTiklamalari {
  public:
    static constexpr int kTiklamaHakki = 5;
    static constexpr int kYildizHerTiklama = 2;
    static constexpr int kPatlamaYildiz = 7;
    static constexpr float kCatlakArtis = 0.2f;
    /// What the whole gift pays: 2 + 2 + 2 + 2 + 9.
    static constexpr int kToplamCoin = kTiklamaHakki * kYildizHerTiklama + kPatlamaYildiz;

    /// `catlakBaslangic`: the crack picture's alpha before the first tap.
    explicit HediyeCoinTiklamalari(float catlakBaslangic = 0.0f) : crackAlfa(catlakBaslangic) {}

    struct Tiklama {
        /// Coin stars to send from the tap (one coin each); 0 when no tap was left.
        int yildiz = 0;
        /// This tap burst the gift: the screen closes after its last animation.
        bool patladi = false;
    };

    /// One tap: the crack rises by 0.2 unless that would reach 1.
    Tiklama HediyeCoinClick() {
        if (tiklamaHakki <= 0) return {};
        if (crackAlfa + kCatlakArtis < 1.0f) crackAlfa += kCatlakArtis;
        const bool son = tiklamaHakki == 1;
        --tiklamaHakki;
        return {kYildizHerTiklama + (son ? kPatlamaYildiz : 0), son};
    }

    /// Coins of the taps still to come.
    int KalanCoin() const {
        return tiklamaHakki <= 0 ? 0 : tiklamaHakki * kYildizHerTiklama + kPatlamaYildiz;
    }

    int tiklamaHakki = kTiklamaHakki;
    float crackAlfa;
};

}  // namespace Kivra
