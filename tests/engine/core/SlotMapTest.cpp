#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SlotMap.h"

namespace {

using engine::SlotKey;
using engine::SlotMap;

// A script of operations on a slot map: "I" inserts (the n-th insert makes key n, with value
// n), "E n" erases key n, "R n" retires key n, "F n" frees the slot of key n.
struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<std::uint32_t> indexes;  // the slot each insert took
    std::set<int> liveAtEnd;             // keys that must still name their value
    std::uint32_t slotsAtEnd;
};

const ScriptCase kScripts[] = {
    {"FreshKeysTakeNewSlots", "I I I", {0, 1, 2}, {0, 1, 2}, 3},
    {"AnEraseFreesTheSlotForTheNextInsert", "I I E 0 I", {0, 1, 0}, {1, 2}, 2},
    {"TheMostRecentlyFreedSlotIsReusedFirst", "I I I E 0 E 2 I I", {0, 1, 2, 2, 0}, {1, 3, 4}, 3},
    {"SteadyTurnoverMakesNoNewSlots", "I E 0 I E 1 I E 2 I", {0, 0, 0, 0}, {3}, 1},
    {"ARetiredSlotWaitsForItsFree", "I R 0 I F 0 I", {0, 1, 0}, {1, 2}, 2},
    {"EverythingErasedThenRefilled", "I I E 1 E 0 I I I", {0, 1, 0, 1, 2}, {2, 3, 4}, 3},
};

class SlotMapScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(SlotMapScript, KeysNameTheirValueUntilErasedAndNeverAfter) {
    const ScriptCase& c = GetParam();
    SlotMap<int, 4> map;  // small blocks, so scripts cross block edges
    std::vector<SlotKey> keys;
    std::istringstream in(c.script);
    for (std::string op; in >> op;) {
        if (op == "I") {
            keys.push_back(map.Insert(static_cast<int>(keys.size())));
            continue;
        }
        int n = -1;
        in >> n;
        ASSERT_TRUE(n >= 0 && n < static_cast<int>(keys.size())) << op << " " << n;
        if (op == "E") {
            EXPECT_TRUE(map.Erase(keys[n])) << "erase of key " << n;
        } else if (op == "R") {
            EXPECT_TRUE(map.Retire(keys[n])) << "retire of key " << n;
        } else if (op == "F") {
            map.Free(keys[n].index);
        } else {
            FAIL() << "unknown op " << op;
        }
    }

    std::vector<std::uint32_t> indexes;
    for (const SlotKey& k : keys) indexes.push_back(k.index);
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(map.slotCount(), c.slotsAtEnd);
    EXPECT_EQ(map.size(), c.liveAtEnd.size());
    for (int n = 0; n < static_cast<int>(keys.size()); ++n) {
        const int* found = map.Find(keys[n]);
        if (c.liveAtEnd.count(n)) {
            ASSERT_NE(found, nullptr) << "key " << n;
            EXPECT_EQ(*found, n) << "key " << n;
        } else {
            // Gone, even where its slot now holds another value.
            EXPECT_EQ(found, nullptr) << "key " << n;
            EXPECT_FALSE(map.Contains(keys[n]));
            EXPECT_FALSE(map.Erase(keys[n])) << "a second erase of key " << n;
            EXPECT_FALSE(map.Retire(keys[n]));
        }
        for (int m = 0; m < n; ++m) EXPECT_NE(keys[m], keys[n]) << m << " and " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, SlotMapScript, testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotMap, TheDefaultKeyNamesNothingEvenWhenSlotZeroIsLive) {
    SlotMap<int> map;
    const SlotKey first = map.Insert(7);
    ASSERT_EQ(first.index, 0u);
    EXPECT_EQ(map.Find(SlotKey{}), nullptr);
    EXPECT_FALSE(map.Erase(SlotKey{}));
    EXPECT_EQ(map.size(), 1u);
    // Nor does a made-up key of a slot that was never used.
    EXPECT_EQ(map.Find(SlotKey{5, 1}), nullptr);
}

TEST(SlotMap, ValuesStayPutWhileTheMapGrows) {
    SlotMap<int, 4> map;
    const SlotKey key = map.Insert(42);
    int* first = map.Find(key);
    for (int i = 0; i < 100; ++i) map.Insert(i);
    EXPECT_EQ(map.Find(key), first);
    EXPECT_EQ(*first, 42);
}

TEST(SlotMap, EraseAndFreeLetGoOfTheValueAtOnce) {
    SlotMap<std::shared_ptr<int>> map;
    auto value = std::make_shared<int>(1);
    const SlotKey erased = map.Insert(value);
    const SlotKey retired = map.Insert(value);
    EXPECT_EQ(value.use_count(), 3);
    map.Erase(erased);
    EXPECT_EQ(value.use_count(), 2);
    map.Retire(retired);
    // Retired: its keys are stale, but the value is still there to be read.
    EXPECT_EQ(map.Find(retired), nullptr);
    EXPECT_EQ(map.At(retired.index), value);
    map.Free(retired.index);
    EXPECT_EQ(value.use_count(), 1);
    // A reused slot starts from an empty value, not the one freed before.
    const SlotKey again = map.Insert();
    EXPECT_EQ(*map.Find(again), nullptr);
}

TEST(SlotMap, ForEachLiveVisitsLiveValuesInSlotOrderAndMayErase) {
    SlotMap<int, 4> map;
    std::vector<SlotKey> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(map.Insert(i));
    map.Erase(keys[1]);
    map.Retire(keys[4]);
    std::vector<int> seen;
    map.ForEachLive([&](SlotKey key, int& v) {
        seen.push_back(v);
        map.Erase(key);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 5}));
    EXPECT_TRUE(map.empty());
}

}  // namespace
