/*
 * Taps a coin gift past its end and checks the stars, the crack and the burst of each tap, paying
 * the stars into fresh game data as the coins would land.
 */
#include <gtest/gtest.h>

#include "game/rewards/HediyeCoin.h"
#include "game/state/GameData.h"

namespace {

TEST(Gift, FiveTapsPayExactlySeventeenCoinsAndTheCrackNeverReachesOne) {
    GameData g;
    Kivra::HediyeCoinTiklamalari gift(0.15f);
    std::vector<int> stars;
    std::vector<float> cracks;
    for (int tap = 0; tap < 7; ++tap) {
        const auto t = gift.HediyeCoinClick();
        stars.push_back(t.yildiz);
        cracks.push_back(gift.crackAlfa);
        EXPECT_EQ(t.patladi, tap == 4) << "tap " << tap;
        // Every coin star pays its one coin when it lands on the counter.
        for (int s = 0; s < t.yildiz; ++s) {
            std::int32_t one = 1;
            ASSERT_TRUE(g.CoinArtir(one));
        }
    }
    EXPECT_EQ(stars, (std::vector<int>{2, 2, 2, 2, 9, 0, 0})) << "taps after the fifth pay nothing";
    EXPECT_EQ(g.Altin(), 17);
    // From 0.15 the crack grows 0.2 on each of four taps, to 0.95; the fifth bursts the gift and
    // leaves it there. The stars make 4 * 2 + 9 = 17.
    const std::vector<float> expected{0.35f, 0.55f, 0.75f, 0.95f, 0.95f, 0.95f, 0.95f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(cracks[i], expected[i], 1e-5);
}

}  // namespace
