// The chest's reward table, the curve that shapes its draw, and the keys (0..3) that open its
// cells; the key count is saved with the record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "game/core/DataAssetBases.h"
#include "game/state/SOManager.h"

struct ChestDataItem {
    enum class ChestItemType : std::int32_t { sıradan = 0, orta = 1, nadir = 2 };

    ChestItemType chestItemType = ChestItemType::sıradan;
    engine::Color ItemBGColor = engine::Color::White();
    float itemProbabilty = 0;
    /// The amount of this entry's last draw.
    int chestOdulMiktari = 0;

    /// The amount for the tier, drawn from `rng`: common 10/15/20 (60 %, 24 %, 16 %), medium
    /// 25/30 (60 %, 40 %), rare 50, anything else 1. Kept in chestOdulMiktari.
    int OdulMiktariCek(engine::Random& rng);
    /// OdulMiktariCek, then the coins are added to the balance (GameManager::CoinArtir).
    int ChestOdulMiktariGonder(engine::Random& rng);
};

/// Designer file assets/data/ChestData.json: the table, in draw order, and the curve.
/// Main thread only.
class ChestData : public DataAssetDefaultMethod, public ISOChestData {
  public:
    static constexpr std::int32_t kMaxKey = 3;

    ChestData() : DataAssetDefaultMethod("ChestData") {}

    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    std::vector<ChestDataItem> chestDataItem;
    /// Sum of the weights, recomputed whenever the table is loaded.
    float chestsTotalProbs = 0;
    /// Maps a uniform number in [0, 1] to the point of the draw; a curve that stays low favours
    /// the first entries, the straight line keeps the draw proportional to the weights.
    engine::AnimationCurve randomCurve = engine::AnimationCurve::Linear();

    std::int32_t GETChestKeySayi() const { return ChestKeySayi_; }
    std::int32_t ChestKeySayi() const override { return ChestKeySayi_; }
    /// Keys = min(keys + n, 3) and never below 0; what loading the record does (a saved
    /// count outside 0..3 is logged and brought into it).
    void SETChestKeySayi(std::int32_t eklenecekSayi) override;
    /// Spends one key; false with none held.
    bool ChestKeyKullan();
    /// The key advertisement's reward: three keys whatever the count was.
    void ChestKeyReklamOdulu() { ChestKeySayi_ = kMaxKey; }

    /// Walks `probs` in order: the first entry whose weight exceeds what is left of `point`
    /// (point = total × r; total −1 means the sum of the weights); the last entry otherwise.
    static int GETProbabilityRandomChoose(const std::vector<float>& probs, float total, float r);
    /// The curve at a uniform number of `rng`, then GETProbabilityRandomChoose over the table.
    int CurveWeightedRandom(engine::Random& rng) const;

    void SO_ResetDefaultValues() override;

  private:
    std::vector<float> probs_;
    std::int32_t ChestKeySayi_ = 0;
};
