/*
 * Keeps the coin balance paired with two check words and does the record's sums without wrapping.
 * Both words are derived from the balance through Mix, and SetAltin writes the three together.
 * Altin recomputes the words on a read and clears a balance that disagrees, so CoinArtir adds to a
 * checked value before it books the statistics.
 */
#include "game/state/GameData.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Two keyed 32-bit mixes (the finaliser of MurmurHash3 over balance ^ key). The keys only make
// the words differ from each other; they are not a secret, the words are a tamper check.
std::uint32_t Mix(std::uint32_t v, std::uint32_t key) {
    // Xor-shifts and multiplications by odd constants can each be undone, so under one key two
    // different balances never give the same word.
    v ^= key;
    v ^= v >> 16;
    v *= 0x85EBCA6Bu;
    v ^= v >> 13;
    v *= 0xC2B2AE35u;
    v ^= v >> 16;
    return v;
}

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // The 64-bit sum cannot overflow: 2147483647 + 1 gives 2147483648, which the clamp brings back
    // to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::pair<std::int32_t, std::int32_t> GameData::AltinKontrolKelimeleri(std::int32_t altin) {
    // Zero skips the mix, so a new or reset record, whose balance and words are all 0, passes the
    // check.
    if (altin == 0) return {0, 0};
    const auto u = static_cast<std::uint32_t>(altin);
    return {static_cast<std::int32_t>(Mix(u, 0x6B79C1A5u)),
            static_cast<std::int32_t>(Mix(u + 0x9E3779B9u, 0x3C6EF372u))};
}

void GameData::SetAltin(std::int32_t altin) {
    _altin = altin;
    std::tie(_alKont1, _alKont2) = AltinKontrolKelimeleri(altin);
}

std::int32_t GameData::Altin() {
    const auto [k1, k2] = AltinKontrolKelimeleri(_altin);
    if (k1 != _alKont1 || k2 != _alKont2) SetAltin(0);
    return _altin;
}

void GameData::SetCoinAdedi(std::int32_t value) {
    _coinAdedi = std::clamp<std::int32_t>(value, 1, 5);
}

bool GameData::CoinArtir(std::int32_t& eklenecekCoin) {
    // The read must go through Altin(): a balance of 900 with wrong words counts as 0, so a gain
    // of 50 leaves 50 instead of 950 under fresh, matching words.
    SetAltin(SaturatingAdd(Altin(), eklenecekCoin));
    if (eklenecekCoin > 0) {
        artiTopAltinIstatistik = SaturatingAdd(artiTopAltinIstatistik, eklenecekCoin);
        return true;
    }
    if (eklenecekCoin < 0) {
        // -INT_MIN does not exist; the saturating add of its magnitude is the largest value.
        const std::int32_t spent = eklenecekCoin == std::numeric_limits<std::int32_t>::min()
                                       ? std::numeric_limits<std::int32_t>::max()
                                       : -eklenecekCoin;
        eksiTopAltinIstatistik = SaturatingAdd(eksiTopAltinIstatistik, spent);
    }
    return false;
}

bool GameData::TotalScoreArtir(std::int32_t eklenecekScore) {
    totalScore = SaturatingAdd(totalScore, eklenecekScore);
    return true;
}

void GameData::CheckMaxYapilanKomboIstatistik(std::int32_t currentKombo) {
    maxYapilanKomboSayiIstatistik = std::max(maxYapilanKomboSayiIstatistik, currentKombo);
}

void GameData::DefaultGameData() {
    vers_ = currentVers;
    _altin = 0;
    _alKont1 = 0;
    _alKont2 = 0;
    highscore = 0;
    level = 0;
    totalScore = 0;
    _coinAdedi = 1;
    artiTopAltinIstatistik = 0;
    eksiTopAltinIstatistik = 0;
    harikaAtisSayiIstatistik = 0;
    currentMissionDataSOWrapper.reset();
    countDownSOWrapperList.clear();
}
