/*
 * Loads the chest tiers and their weights, picks a tier at random, draws and pays its coin reward,
 * and keeps the count of chest keys. Loading fills the item list, the curve and a parallel list of
 * weights with their sum; the pick works on those weights and returns an index into the items.
 * Loading has to come before picking, since with no weights the pick gives -1. The random source
 * is passed in by the caller.
 */
#include "game/rewards/ChestData.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/app/Log.h"
#include "game/state/GameManager.h"

namespace {

// The digits are checked one by one because sscanf alone would accept a sign, a "0x" prefix or a
// number that stops early, as in "#12zzzz".
engine::Color ParseColor(const engine::JsonFields& f, const char* member) {
    const std::string s = f.Get<std::string>(member);
    unsigned rgb = 0;
    if (s.size() != 7 || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(s.c_str() + 1, "%6x", &rgb) != 1)
        throw f.Error(member, "is '" + s + "', not a #RRGGBB colour");
    return engine::Color::Hex(rgb);
}

}  // namespace

// The second draw happens only when the first misses, so the common tier gives 10 at 60%, 15 at
// 0.4 x 0.6 = 24% and 20 at 16%. It uses one or two random numbers, the middle tier one and the
// rare tier none, which matters to a seeded sequence.
int ChestDataItem::OdulMiktariCek(engine::Random& rng) {
    switch (chestItemType) {
        case ChestItemType::sıradan:
            chestOdulMiktari = rng.Value() < 0.6f ? 10 : rng.Value() < 0.6f ? 15 : 20;
            break;
        case ChestItemType::orta:
            chestOdulMiktari = rng.Value() < 0.6f ? 25 : 30;
            break;
        case ChestItemType::nadir:
            chestOdulMiktari = 50;
            break;
        default:
            chestOdulMiktari = 1;
    }
    return chestOdulMiktari;
}

// Each call draws afresh and pays at once, so call it once per opened chest. The amount is
// returned even when no GameManager exists to receive it.
int ChestDataItem::ChestOdulMiktariGonder(engine::Random& rng) {
    const int miktar = OdulMiktariCek(rng);
    if (GameManager* gm = GameManager::instance()) gm->CoinArtir(miktar, CoinSebebi::Chest);
    return miktar;
}

void ChestData::LoadDesignerValues(const engine::JsonFields& fields) {
    // Items and curve keys are read into locals first, so a bad field throws before the loaded
    // data is touched.
    std::vector<ChestDataItem> items;
    for (const engine::JsonFields& f : fields.Items("chestDataItem")) {
        ChestDataItem item;
        const std::string tier = f.Get<std::string>("chestItemType");
        if (tier == "sıradan")
            item.chestItemType = ChestDataItem::ChestItemType::sıradan;
        else if (tier == "orta")
            item.chestItemType = ChestDataItem::ChestItemType::orta;
        else if (tier == "nadir")
            item.chestItemType = ChestDataItem::ChestItemType::nadir;
        else
            throw f.Error("chestItemType", "is '" + tier + "', not sıradan, orta or nadir");
        item.ItemBGColor = ParseColor(f, "ItemBGColor");
        // A weight: the chance is its share of the sum, which must stay a finite float.
        item.itemProbabilty = f.Get<float>("itemProbabilty", 0, 1e6f);
        // Written as a negation so that NaN is refused along with zero.
        if (!(item.itemProbabilty > 0)) throw f.Error("itemProbabilty", "must be above 0");
        items.push_back(item);
    }
    std::vector<engine::CurveKey> keys;
    for (const engine::JsonFields& f : fields.Items("randomCurve"))
        keys.push_back({f.Get<float>("time"), f.Get<float>("value"), f.Get<float>("inTangent"),
                        f.Get<float>("outTangent")});
    chestDataItem = std::move(items);
    randomCurve = engine::AnimationCurve(std::move(keys));
    // The weights are rebuilt in item order; a picked index is valid for both lists only while
    // they match.
    probs_.clear();
    chestsTotalProbs = 0;
    for (const ChestDataItem& item : chestDataItem) {
        probs_.push_back(item.itemProbabilty);
        chestsTotalProbs += item.itemProbabilty;
    }
}

// Adds to the count instead of replacing it. The sum is made in 64 bits so it cannot overflow
// before clamping: 3 keys and n = -5 give -2, kept as 0 and logged.
void ChestData::SETChestKeySayi(std::int32_t n) {
    const std::int64_t sum = std::int64_t{ChestKeySayi_} + n;
    const auto kept = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxKey));
    if (n < 0 || n > kMaxKey)
        engine::Log("chest: a key count of ", n, " is outside 0..", kMaxKey, "; ", kept,
                    " keys kept");
    ChestKeySayi_ = kept;
}

// Spends one key; at zero it returns false and changes nothing, so the caller must check the
// result before opening.
bool ChestData::ChestKeyKullan() {
    if (ChestKeySayi_ < 1) return false;
    ChestKeySayi_ = std::min(ChestKeySayi_ - 1, kMaxKey);
    return true;
}

// Walks the weights, taking each off the point until it falls inside one. Weights 60, 30, 10 with
// r = 0.75 start at 75; 75 is past 60, the remaining 15 is below 30, so index 1. A total of -1
// asks for the sum to be made here.
int ChestData::GETProbabilityRandomChoose(const std::vector<float>& probs, float total, float r) {
    if (probs.empty()) return -1;
    if (total == -1) {
        total = 0;
        for (float p : probs) total += p;
    }
    float point = total * r;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (point < probs[i]) return static_cast<int>(i);
        point -= probs[i];
    }
    // Reached when r is 1 or rounding leaves a remainder; the last entry takes it.
    return static_cast<int>(probs.size()) - 1;
}

// The curve reshapes the even draw before the weights are applied, so the real odds follow both. A
// curve value below 0 lands on the first item, above 1 on the last.
int ChestData::CurveWeightedRandom(engine::Random& rng) const {
    const float r = randomCurve.Evaluate(rng.Value());
    return GETProbabilityRandomChoose(probs_, chestsTotalProbs, r);
}

// Clears the keys and sums the weights again; the loaded items, curve and weights stay.
void ChestData::SO_ResetDefaultValues() {
    ChestKeySayi_ = 0;
    chestsTotalProbs = 0;
    for (float p : probs_) chestsTotalProbs += p;
}
