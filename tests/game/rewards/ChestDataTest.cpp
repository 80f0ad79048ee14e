/*
 * Checks how chests pay out. The first test loads the designer's chest asset, computes each
 * entry's expected share by feeding evenly spaced u through the curve, and compares it with seeded
 * draws. The others build their data in place: amounts paid per tier, the choice at the band
 * edges, and the key count. Random sources have fixed seeds, so a run repeats exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/app/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/rewards/ChestData.h"

namespace {

ChestData DesignerChest() {
    ChestData chest;
    EXPECT_TRUE(engine::DataAssetRegistry::Load(chest, engine::AssetDir() / "data"));
    return chest;
}

// What the draw should give: the share of uniform numbers u for which the curve puts
// total × curve(u) into each entry's band of weights, by fine integration.
std::vector<double> ExpectedShares(const ChestData& chest) {
    std::vector<float> weights;
    for (const auto& item : chest.chestDataItem) weights.push_back(item.itemProbabilty);
    std::vector<double> share(weights.size(), 0);
    // Each step samples the middle of its slice, from 0.0000005 up to just below 1, and adds one
    // millionth to the entry chosen there. The choice goes through the same function that the
    // last-entry test pins down by hand, so the shares follow its handling of band edges.
    constexpr int kSteps = 1'000'000;
    for (int i = 0; i < kSteps; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / kSteps;
        const float r = chest.randomCurve.Evaluate(u);
        share[static_cast<std::size_t>(ChestData::GETProbabilityRandomChoose(
            weights, chest.chestsTotalProbs, r))] += 1.0 / kSteps;
    }
    return share;
}

// 200 000 seeded draws against the shares the curve and weights give. The tolerance is five
// standard deviations of each share's binomial count, so a correct draw fails about once in
// millions of seeds, while a draw that ignores the curve or the weights misses by far more.
TEST(ChestDraw, FollowsTheWeightsShapedByTheDesignerCurve) {
    ChestData chest = DesignerChest();
    ASSERT_EQ(chest.chestDataItem.size(), 5u);
    float sum = 0;
    for (const auto& item : chest.chestDataItem) sum += item.itemProbabilty;
    EXPECT_FLOAT_EQ(chest.chestsTotalProbs, sum);

    struct Case {
        const char* what;
        engine::AnimationCurve curve;
    };
    const Case cases[] = {{"the designer curve", chest.randomCurve},
                          {"a straight line", engine::AnimationCurve::Linear()}};
    for (const Case& c : cases) {
        chest.randomCurve = c.curve;
        const std::vector<double> expected = ExpectedShares(chest);
        // Seeded anew for each curve, so a result doesn't depend on how many numbers the earlier
        // case used.
        engine::Random rng(20260419);
        constexpr int kDraws = 200'000;
        std::vector<int> counts(expected.size(), 0);
        for (int i = 0; i < kDraws; ++i)
            ++counts[static_cast<std::size_t>(chest.CurveWeightedRandom(rng))];
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const double p = expected[k];
            // For p = 0.5, sigma is sqrt(0.25 / 200000), about 0.0011, which allows a gap of about
            // 0.0057. The added 1e-4 leaves room for the integration step and keeps the tolerance
            // above zero when p is 0 or 1.
            const double sigma = std::sqrt(p * (1 - p) / kDraws);
            EXPECT_NEAR(static_cast<double>(counts[k]) / kDraws, p, 5 * sigma + 1e-4)
                << c.what << ", entry " << k;
        }
        // A straight line returns u itself, so each share must equal weight / sum. This checks
        // ExpectedShares against plain arithmetic, without any drawing.
        if (std::string(c.what) == "a straight line") {
            for (std::size_t k = 0; k < expected.size(); ++k)
                EXPECT_NEAR(expected[k], chest.chestDataItem[k].itemProbabilty / sum, 1e-3);
        }
    }
    // The loop left the straight line in chest.randomCurve, so the designer curve has to come from
    // a freshly loaded chest.
    EXPECT_GT(ExpectedShares(DesignerChest())[0], chest.chestDataItem[0].itemProbabilty / sum)
        << "the designer curve stays low, so it favours the first entries";
}

TEST(ChestDraw, EachTierPaysItsAmountsInTheirShares) {
    struct Case {
        ChestDataItem::ChestItemType tier;
        std::map<int, double> shares;
    };
    // The value 7 is none of the three named tiers; it pays 1 on every draw.
    const Case cases[] = {
        {ChestDataItem::ChestItemType::sıradan, {{10, 0.6}, {15, 0.24}, {20, 0.16}}},
        {ChestDataItem::ChestItemType::orta, {{25, 0.6}, {30, 0.4}}},
        {ChestDataItem::ChestItemType::nadir, {{50, 1.0}}},
        {static_cast<ChestDataItem::ChestItemType>(7), {{1, 1.0}}},
    };
    engine::Random rng(7);
    constexpr int kDraws = 100'000;
    for (const Case& c : cases) {
        ChestDataItem item;
        item.chestItemType = c.tier;
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            const int amount = item.OdulMiktariCek(rng);
            EXPECT_EQ(item.chestOdulMiktari, amount);
            ++counts[amount];
        }
        // Checked before the shares, so an amount that isn't listed fails here. In the loop below,
        // counts[amount] would add a zero entry for an amount never drawn.
        ASSERT_EQ(counts.size(), c.shares.size()) << static_cast<int>(c.tier);
        for (const auto& [amount, p] : c.shares) {
            const double sigma = std::sqrt(p * (1 - p) / kDraws);
            EXPECT_NEAR(static_cast<double>(counts[amount]) / kDraws, p, 5 * sigma + 1e-4)
                << amount;
        }
    }
}

TEST(ChestDraw, AChoiceBeyondTheTotalTakesTheLastEntry) {
    const std::vector<float> w = {1, 2, 3};
    // The choice is scaled by the total and the bands end at 1, 3 and 6. 0.5 × 6 = 3 lies exactly
    // on the second edge and goes to the band above it, index 2; 1.7 × 6 = 10.2 is past every
    // band. With -1 the sum 6 is used, so 0.2 × 6 = 1.2 falls into index 1.
    EXPECT_EQ(ChestData::GETProbabilityRandomChoose(w, 6, 0.0f), 0);
    EXPECT_EQ(ChestData::GETProbabilityRandomChoose(w, 6, 0.5f), 2);
    EXPECT_EQ(ChestData::GETProbabilityRandomChoose(w, 6, 1.0f), 2);
    EXPECT_EQ(ChestData::GETProbabilityRandomChoose(w, 6, 1.7f), 2);
    EXPECT_EQ(ChestData::GETProbabilityRandomChoose(w, -1, 0.2f), 1) << "-1: the sum";
}

TEST(ChestKeys, StayBetweenZeroAndThree) {
    struct Case {
        int held;
        int added;
        int keys;
        bool logged;
    };
    const Case cases[] = {
        {2, 2, 3, false}, {0, 3, 3, false}, {1, 99, 3, true}, {2, -5, 0, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        ChestData chest;
        // The setter adds to the count. 2 + 2 = 4 is cut to 3 without a log line, while adding 99
        // or -5 is logged as well as clamped.
        chest.SETChestKeySayi(c.held);
        // Capture begins after the first call, so only the second addition can be seen in the log.
        engine::LogCapture log;
        chest.SETChestKeySayi(c.added);
        EXPECT_EQ(chest.GETChestKeySayi(), c.keys) << c.held << " + " << c.added;
        EXPECT_EQ(log.Contains("outside 0..3"), c.logged) << c.held << " + " << c.added;
    }
    ChestData chest;
    chest.SETChestKeySayi(1);
    EXPECT_TRUE(chest.ChestKeyKullan());
    EXPECT_FALSE(chest.ChestKeyKullan());
    chest.ChestKeyReklamOdulu();
    EXPECT_EQ(chest.GETChestKeySayi(), 3);
}

}  // namespace
