// The player's whole persistent record: balance, scores, shop lists, statistics, the current
// mission and the running countdowns. The save file is this record as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/CountDownSOWrapper.h"
#include "game/state/CurrentMissionDataSOWrapper.h"
#include "game/state/ShopManagerSOList.h"

class SaveLoad;

/// One UTC day of the daily run: the tries started (the first kGunlukSayilanDeneme count for
/// the board) and the best score of those tries.
struct GunlukKosuGunu {
    /// "2027-01-04" (UTC).
    std::string gun;
    std::int32_t deneme = 0;
    std::int32_t enIyi = 0;
    /// False once a counted try was played on the device's date instead of the network's.
    bool resmi = true;
};

/// A plain record; one lives in GameManager::gData. The balance is guarded by two check words
/// so that a hand-edited balance reads as 0. Main thread only.
class GameData {
  public:
    static constexpr std::int32_t currentVers = 1;

    GameData() = default;

    /// The balance; when the check words do not agree with it, it reads as 0 and the balance
    /// and both words are cleared.
    std::int32_t Altin();
    /// Coins credited per collected star coin, 1..5.
    std::int32_t CoinAdedi() const { return _coinAdedi; }
    /// Clamps to 1..5.
    void SetCoinAdedi(std::int32_t value);

    /// Adds a gain (positive) or a spending (negative) to the balance with new check words and
    /// updates the gold statistics; true only for a gain. No lower bound: spenders check first.
    /// The record alone: the game moves coins through GameManager::CoinArtir, which tells the
    /// counter and the missions.
    /// The sum saturates at the 32-bit range instead of wrapping.
    bool CoinArtir(std::int32_t& eklenecekCoin);
    /// Adds to totalScore (saturating); always true.
    bool TotalScoreArtir(std::int32_t eklenecekScore);
    void CheckMaxYapilanKomboIstatistik(std::int32_t currentKombo);
    /// Resets the balance, scores, level, coin multiplier, the gold and combo-shot statistics
    /// and the countdowns; keeps the shop lists, chest keys and the other statistics.
    void DefaultGameData();

    std::int32_t highscore = 0;
    std::int32_t level = 0;
    std::int32_t totalScore = 0;
    std::int32_t chestKeySayi = 0;
    ShopManagerSOList karakterDataList;
    ShopManagerSOList temaDataList;
    std::int32_t artiTopAltinIstatistik = 0;
    std::int32_t eksiTopAltinIstatistik = 0;
    std::int32_t harikaAtisSayiIstatistik = 0;
    std::int32_t maxYapilanKomboSayiIstatistik = 0;
    std::int32_t doubleAtisSayiIstatistik = 0;
    std::int32_t normalAtisSayiIstatistik = 0;
    std::int32_t tegetAtisSayiIstatistik = 0;
    std::int32_t deliksizAtisSayiIstatistik = 0;
    /// None until the mission chain first saves its state.
    std::optional<CurrentMissionDataSOWrapper> currentMissionDataSOWrapper;
    std::vector<CountDownSOWrapper> countDownSOWrapperList;
    /// The latest instant the game's clock trusted, in the end-time text form ("" for none):
    /// the present is never taken to be earlier. Kept by DefaultGameData, which resets
    /// progress, not time.
    std::string sonGuvenilenZaman;
    /// The device's boot and boot clock when that instant was trusted ("boot@seconds", "" for
    /// none): on the same boot the real time since then is known, whatever the device clock.
    std::string sonGuvenilenAcilis;
    /// The daily run's latest days, oldest first; at most kGunlukKosuGunSayisi are kept.
    std::vector<GunlukKosuGunu> gunlukKosular;
    static constexpr std::size_t kGunlukKosuGunSayisi = 7;
    /// Landings the player has made, in every run (saturating): the tap hint shows only to a
    /// player with fewer than a few. Older files lack it and start from 0.
    std::int32_t inisSayisi = 0;
    /// Runs under the game-over score that were explained when they restarted: the
    /// explanation shows only the first few times.
    std::int32_t kisaTurAciklamaSayisi = 0;

    /// The two check words for a balance (0 and 0 for a zero balance).
    static std::pair<std::int32_t, std::int32_t> AltinKontrolKelimeleri(std::int32_t altin);

    std::int32_t vers() const { return vers_; }

  private:
    friend class SaveLoad;
    void SetAltin(std::int32_t altin);

    std::int32_t vers_ = currentVers;
    std::int32_t _altin = 0;
    std::int32_t _alKont1 = 0;
    std::int32_t _alKont2 = 0;
    std::int32_t _coinAdedi = 1;
};
