// The local game services' board screen: the best rows of the best-score and the total-score
// boards with their dates, the player's best highlighted; signed out, a sign-in button.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/services/LocalGameServices.h"
#include "engine/ui/Label.h"
#include "game/screens/BosEkranKod.h"

class SiralamaCanvasKod : public BosEkranKod {
  public:
    static constexpr int kSatir = 5;
    struct Satir {
        engine::Label* sira = nullptr;
        engine::Label* ad = nullptr;
        engine::Label* skor = nullptr;
        engine::Label* tarih = nullptr;
    };
    struct Tablo {
        std::string boardId;
        std::array<Satir, kSatir> satirlar;
        /// "No scores yet" or "not available".
        engine::Label* bos = nullptr;
        /// The rows last read, best first.
        std::vector<engine::BoardEntry> okunan;
    };
    std::array<Tablo, 2> tablolar;
    /// Shown while signed out, with its sign-in button.
    engine::Node* girisSatiri = nullptr;
    ButonKod* girisButon = nullptr;

    /// Reads both boards again (after a sign-in, a report) and shows them.
    void Yenile();
    /// The row index of the player's best on a board, or -1.
    int OyuncununEnIyisi(int tablo) const;

  protected:
    void CanvasAC() override;
    void Update() override;

  private:
    void Goster();
    bool girisliGoruldu_ = false;
};

/// The board screen's template (its address is the loader's "LeaderboardCanvas").
SiralamaCanvasKod& BuildSiralamaCanvas(engine::Scene& scene);
