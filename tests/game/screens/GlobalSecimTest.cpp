// The weighted pick the chest draws with: the index whose share of the total holds the drawn
// point, the last one when the weights run out.
#include <gtest/gtest.h>

#include <array>

#include "game/screens/CanvasBackStackBase.h"

namespace {

TEST(Global, WeightedPickFindsTheShareThatHoldsTheDrawnPoint) {
    const std::array<float, 3> weights{1, 3, 6};
    const struct {
        float curve, total, index;
    } cases[] = {
        {0.5f, -1, 2},   // 5 is not below 1, 4 is not below 3, 1 is below 6
        {0.05f, -1, 0},  // 0.5 is below 1
        {0.35f, -1, 1},  // 3.5: past the first, inside the second
        {1.0f, 20, 2},   // a total beyond the weights gives the last index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        EXPECT_EQ(Global::GETProbabilityRandomChoose(weights, c.curve, c.total), c.index);
    }
}

}  // namespace
