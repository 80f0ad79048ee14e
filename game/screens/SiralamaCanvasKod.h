// The local game services' board screen: the best rows of the best-score and the total-score
// boards with their dates, the player's best highlighted; signed out, a sign-in button.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/services/LocalGameServices.h"
#include "engine/services/OnlineGameServices.h"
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
        /// The board server's board, shown in place of the local rows once it answered.
        engine::GlobalBoard global;
        /// The player's rank on the board server ("#1,234 of 56,789"); hidden without one.
        engine::Label* siraYazi = nullptr;
        /// The board's title: centred, or at the left while the rank shares its line.
        engine::Label* baslik = nullptr;
    };
    std::array<Tablo, 2> tablolar;
    /// Shown while signed out, with its sign-in button.
    engine::Node* girisSatiri = nullptr;
    ButonKod* girisButon = nullptr;
    /// Shown while signed in: the player's name and the button that changes it.
    engine::Node* adSatiri = nullptr;
    engine::Label* oyuncuAdi = nullptr;
    ButonKod* adDegistirButon = nullptr;

    /// Reads both boards again (after a sign-in, a report) and shows them.
    void Yenile();
    /// The row index of the player's best on a board, or -1.
    int OyuncununEnIyisi(int tablo) const;
    /// The rows shown: the board server's when it answered, else the local ones.
    const std::vector<engine::BoardEntry>& Gosterilen(int tablo) const;
    /// 1234567 -> "1,234,567" with `ayrac` between the groups of three.
    static std::string Basamakli(std::int64_t n, const std::string& ayrac);

  protected:
    void CanvasAC() override;
    void Update() override;

  private:
    void Goster();
    bool girisliGoruldu_ = false;
    /// The player's name when the boards were last read (a rename reads them again).
    std::string adGoruldu_;
    bool cevrimiciGoruldu_ = false;
    /// The language the rank was written in (its thousands separator is the language's).
    int dilGoruldu_ = -1;
};

/// The board screen's template (its address is the loader's "LeaderboardCanvas").
SiralamaCanvasKod& BuildSiralamaCanvas(engine::Scene& scene);
