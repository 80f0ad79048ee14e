/*
 * Checks index wrap-around, key and position bookkeeping, upward rounding and random picks on
 * values small enough to follow by eye. Expectations within a test build on one another, so moving
 * a line can change what a later one means. The random picks share the global generator, which is
 * seeded before the first draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/app/Random.h"
#include "game/core/Collections.h"
#include "game/core/Extensions.h"

namespace {

TEST(CircularArray, WrapsBothWays) {
    CircularArray<int> ring(5);
    EXPECT_EQ(ring.GetNextItemNo(4), 0);
    EXPECT_EQ(ring.GetPrevItemNo(0), 4);
    ring.SetCurrentItemNo(2);
    ring[3] = 9;
    EXPECT_EQ(ring.NextCurrentItem(), 9);
    // Still counted from 2: NextCurrentItem read slot 3 without moving the current index.
    EXPECT_EQ(ring.PrevCurrentItemIndex(), 1);
}

TEST(CustomArray, CurrentItemFollowsOnlyIndicesInRange) {
    CustomArray<std::string> a({"x", "y", "z"});
    EXPECT_EQ(a.NextCurrentItemIndex(), 0);  // from -1
    a.SetCurrentItemIndex(1);
    EXPECT_EQ(a.CurrentItem(), "y");
    // The index 3 is stored although the last slot is 2, but the item stays "y". Only -1 clears it
    // below.
    a.SetCurrentItemIndex(3);
    EXPECT_EQ(a.CurrentItemIndex(), 3);
    EXPECT_EQ(a.CurrentItem(), "y");
    a.SetCurrentItemIndex(-2);
    EXPECT_EQ(a.CurrentItem(), "y");
    a.SetCurrentItemIndex(-1);
    EXPECT_FALSE(a.CurrentItem().has_value());
    a.Reset();
    EXPECT_EQ(a.CurrentItemIndex(), 0);
    EXPECT_FALSE(a.CurrentItem().has_value());
}

TEST(GenericDictionary, LoadingARepeatedKeyKeepsTheFirstAndRemovalShiftsPositions) {
    GenericDictionary<int, std::string> d;
    d.list = {{3, "first"}, {5, "five"}, {3, "second"}};
    d.OnAfterDeserialize();
    EXPECT_TRUE(d.keyCollision);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d[3], "first");
    EXPECT_EQ(d.list.size(), 3u);

    GenericDictionary<int, std::string> e;
    e.Add(1, "a");
    e.Add(2, "b");
    e.Add(3, "c");
    EXPECT_THROW(e.Add(2, "again"), std::invalid_argument);
    EXPECT_TRUE(e.Remove(1));
    EXPECT_FALSE(e.Remove(1));
    // Removing position 0 moved key 2 from 1 to 0 and key 3 from 2 to 1.
    EXPECT_EQ(e.IndexOf(2), 0);
    EXPECT_EQ(e.IndexOf(3), 1);
    // Key 3 is overwritten in place and the new key 4 is appended, so two entries become three.
    e.Set(3, "C");
    e.Set(4, "d");
    ASSERT_EQ(e.list.size(), 3u);
    EXPECT_EQ(e.list[1].Value, "C");
    EXPECT_EQ(e.list[2].Key, 4);
}

TEST(Extensions, RoundsUpToOneDecimal) {
    struct Case {
        float in, out;
    };
    // Rounding goes towards positive infinity: -1.25 gives -12.5 tenths, then -12. 5.4f lies
    // slightly above 5.4, so a ceiling taken in double precision would wrongly give 5.5.
    for (Case c : {Case{1.21f, 1.3f}, Case{-1.25f, -1.2f}, Case{5.4f, 5.4f}, Case{6.51f, 6.6f},
                   Case{0.0f, 0.0f}})
        EXPECT_FLOAT_EQ(Extensions::FloatOndalikYuvarla(c.in), c.out) << c.in;
}

TEST(Extensions, RandomDifferentItemAvoidsTheLastPickUnlessOnlyOne) {
    engine::Random::Global().Seed(5);
    std::array<char, 2> two{'a', 'b'};
    for (int i = 0; i < 50; ++i) {
        // Reset each round, so index 1 is the only pick allowed.
        int last = 0;
        EXPECT_EQ(Extensions::GetRandomDifferentItem(std::span<char>(two), last), 'b');
        EXPECT_EQ(last, 1);
    }
    std::array<char, 1> one{'z'};
    int last = 7;
    EXPECT_EQ(Extensions::GetRandomDifferentItem(std::span<char>(one), last), 'z');
    EXPECT_EQ(last, 7);
    EXPECT_EQ(Extensions::GetRandomItem(std::span<char>(one)), 'z');
}

}  // namespace
