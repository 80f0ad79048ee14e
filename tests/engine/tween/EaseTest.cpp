// Every ease against its formula at 0, ¼, ½, ¾ and 1 of a cycle (reference values computed
// independently in double precision), plus the flash family's parameters.
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseRow {
    Ease ease;
    std::array<float, 5> expected;  // at x = 0, 0.25, 0.5, 0.75, 1
};

const EaseRow kRows[] = {
    {Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, {0, 0.07612047f, 0.2928932f, 0.6173166f, 1}},
    {Ease::OutSine, {0, 0.3826834f, 0.7071068f, 0.9238795f, 1}},
    {Ease::InOutSine, {0, 0.1464466f, 0.5f, 0.8535534f, 1}},
    {Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
    {Ease::InCubic, {0, 0.015625f, 0.125f, 0.421875f, 1}},
    {Ease::OutCubic, {0, 0.578125f, 0.875f, 0.984375f, 1}},
    {Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    {Ease::InExpo, {0, 0.005524272f, 0.03125f, 0.1767767f, 1}},
    {Ease::OutExpo, {0, 0.8232233f, 0.96875f, 0.9944757f, 1}},
    {Ease::InOutExpo, {0, 0.015625f, 0.5f, 0.984375f, 1}},
    {Ease::InCirc, {0, 0.03175416f, 0.1339746f, 0.3385622f, 1}},
    {Ease::OutCirc, {0, 0.6614378f, 0.8660254f, 0.9682458f, 1}},
    {Ease::InOutCirc, {0, 0.0669873f, 0.5f, 0.9330127f, 1}},
    {Ease::InBack, {0, -0.06413656f, -0.0876975f, 0.1825903f, 1}},
    {Ease::OutBack, {0, 0.8174097f, 1.087697f, 1.064137f, 1}},
    {Ease::InOutBack, {0, -0.09968184f, 0.5f, 1.099682f, 1}},
    // With the default overshoot truncated to one flash and no period, the flashes are one rise.
    {Ease::Flash, {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InFlash, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {Ease::OutFlash, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {Ease::InOutFlash, {0, 0.125f, 0.5f, 0.875f, 1}},
};

TEST(TweenEase, EveryEaseMatchesItsFormula) {
    ASSERT_EQ(std::size(kRows), static_cast<std::size_t>(kEaseCount)) << "an ease has no row";
    for (const EaseRow& row : kRows) {
        for (int i = 0; i < 5; ++i) {
            const float t =
                0.25f * static_cast<float>(i) * 2.0f;  // a 2 s cycle: the duration matters
            EXPECT_NEAR(EaseValue(row.ease, t, 2.0f), row.expected[i], 2e-6f)
                << EaseName(row.ease) << " at x = " << 0.25f * static_cast<float>(i);
        }
    }
}

TEST(TweenEase, OvershootShapesTheBackEases) {
    // s = 0 turns InBack into a cubic and OutBack into OutCubic.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 1, 0), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 1, 0), 0.875f, 1e-6f);
    // A larger overshoot dips further below the start.
    EXPECT_LT(EaseValue(Ease::InBack, 0.25f, 1, 3), EaseValue(Ease::InBack, 0.25f, 1));
}

struct FlashCase {
    float flashes, period, x, expected;
};

TEST(TweenEase, FlashCountAndPeriod) {
    const FlashCase cases[] = {
        // Two flashes, equal: up, down; an even count ends on the start value.
        {2, 0, 0.25f, 0.5f},
        {2, 0, 0.5f, 1},
        {2, 0, 0.75f, 0.5f},
        {2, 0, 1, 0},
        // Three fading flashes (p = 1): the dips rise towards the end value, which it ends on.
        {3, 1, 1.0f / 6, 2.0f / 3},
        {3, 1, 0.5f, 1},
        {3, 1, 1, 1},
        // Four flashes: growing (p = -1) starts small; half fading (p = 0.5) in between.
        {4, -1, 0.125f, 0.25f},
        {4, 0.5f, 0.125f, 0.375f},
    };
    for (const FlashCase& c : cases)
        EXPECT_NEAR(EaseValue(Ease::Flash, c.x * 3, 3, c.flashes, c.period), c.expected, 1e-5f)
            << "s " << c.flashes << " p " << c.period << " x " << c.x;
    // The shaped variants bend each flash: InFlash squares the zig-zag.
    EXPECT_NEAR(EaseValue(Ease::InFlash, 0.75f, 1, 2), 0.25f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutFlash, 0.25f, 1, 2), 0.75f, 1e-6f);
}

TEST(TweenEase, ZeroDurationIsAtTheEnd) {
    EXPECT_EQ(EaseValue(Ease::InQuad, 0, 0), 1.0f);
}

}  // namespace
}  // namespace engine
