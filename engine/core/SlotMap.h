// A slot map: values in numbered slots, each with a generation, so that a key {index,
// generation} names one value for that value's life and answers "gone" once it is erased,
// even after the slot holds another value. The engine's objects, routines, tweens and textures
// all hand out such keys instead of pointers.
//
// - Values live in fixed blocks that never move: a reference stays valid while new values are
//   inserted (a callback may start a tween or a routine while the caller holds one).
// - A slot's generation is odd while it holds a value and even while it is free, so a key
//   matches only a live value and generation 0 never names anything; the generations sit in
//   their own array, apart from the values, so that a lookup reads one small word first.
// - Freed slots are reused most recently freed first, before new slots are made: a steady
//   turnover of values allocates nothing and reuses memory that is still in the cache.
// - Erase frees at once. Retire and Free split it for owners that must keep a value readable
//   after its keys went stale (a tween killed inside its own update is freed after the update).
//
// Main thread only: nothing here is synchronised.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

/// Names one value of a SlotMap; the default key names nothing.
struct SlotKey {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const SlotKey&) const = default;
};

/// T must be default-constructible and move-assignable: a free slot holds T{}.
template <class T, std::uint32_t BlockSize = 256>
class SlotMap {
    static_assert((BlockSize & (BlockSize - 1)) == 0, "a power of two keeps the lookup a shift");

  public:
    SlotMap() = default;
    SlotMap(const SlotMap&) = delete;
    SlotMap& operator=(const SlotMap&) = delete;

    /// Takes a free slot (or a new one), which holds T{}, and returns its key.
    SlotKey Insert() {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            YORUNGE_ASSERT(generations_.size() < kMaxSlots, "SlotMap is full (", kMaxSlots,
                           " slots): values are inserted and never erased; erase each value "
                           "whose owner is gone");
            index = static_cast<std::uint32_t>(generations_.size());
            if (index / BlockSize == blocks_.size())
                blocks_.push_back(std::make_unique<T[]>(BlockSize));
            generations_.push_back(0);
        }
        std::uint32_t& g = generations_[index];
        ++g;  // even (free or never used) to odd (live)
        ++live_;
        return {index, g};
    }
    /// Puts `value` in a free slot (or a new one) and returns its key.
    SlotKey Insert(T value) {
        const SlotKey key = Insert();
        At(key.index) = std::move(value);
        return key;
    }

    /// The value `key` names, or nullptr when it was erased (or never was).
    T* Find(SlotKey key) { return Matches(key) ? &At(key.index) : nullptr; }
    const T* Find(SlotKey key) const { return Matches(key) ? &At(key.index) : nullptr; }
    bool Contains(SlotKey key) const { return Matches(key); }

    /// Frees the value `key` names (reset to T{}); false when it was gone already.
    bool Erase(SlotKey key) {
        if (!Retire(key)) return false;
        Free(key.index);
        return true;
    }

    /// Makes every key of the value stale at once but keeps the value, and the slot, until
    /// Free. False when the key was gone already.
    bool Retire(SlotKey key) {
        if (!Matches(key)) return false;
        ++generations_[key.index];  // odd to even: retired (0xFFFFFFFF wraps to 0, even too)
        --live_;
        return true;
    }
    /// Resets a retired slot's value to T{} and lets Insert reuse the slot.
    void Free(std::uint32_t index) {
        YORUNGE_ASSERT(index < generations_.size(), "SlotMap::Free of slot ", index,
                       ", which was never made (", generations_.size(),
                       " slots): pass the index of a key you retired");
        YORUNGE_ASSERT(!IsLive(index), "SlotMap::Free of slot ", index,
                       ", which still holds a live value: Retire its key first (or use Erase)");
        YORUNGE_DEBUG_ASSERT(std::find(free_.begin(), free_.end(), index) == free_.end(),
                             "SlotMap::Free of slot ", index,
                             " twice: two inserts would share it; free a retired slot once");
        At(index) = T{};
        free_.push_back(index);
    }

    /// Whether slot `index` holds a value (its keys not retired).
    bool IsLive(std::uint32_t index) const {
        return index < generations_.size() && (generations_[index] & 1u) != 0;
    }
    /// The key of the value now in slot `index` (stale when the slot is not live).
    SlotKey KeyOf(std::uint32_t index) const { return {index, generations_[index]}; }

    /// Slot `index`, live or not (index below slotCount()).
    T& At(std::uint32_t index) {
        YORUNGE_DEBUG_ASSERT(index < slotCount(), "SlotMap::At(", index, ") past its ", slotCount(),
                             " slots: take indexes from a key or below slotCount()");
        return blocks_[index / BlockSize][index % BlockSize];
    }
    const T& At(std::uint32_t index) const {
        YORUNGE_DEBUG_ASSERT(index < slotCount(), "SlotMap::At(", index, ") past its ", slotCount(),
                             " slots: take indexes from a key or below slotCount()");
        return blocks_[index / BlockSize][index % BlockSize];
    }

    /// Live values.
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    /// Slots made so far, live or free: indexes run from 0 to slotCount() - 1.
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(generations_.size()); }

    /// Calls f(key, value) for every live value in slot order. f may insert (new values are
    /// visited when their slot comes later) and erase.
    template <class F>
    void ForEachLive(F&& f) {
        for (std::uint32_t i = 0; i < slotCount(); ++i)
            if (IsLive(i)) f(KeyOf(i), At(i));
    }

  private:
    // Index 0xFFFFFFFF is left unissued, so that a slot count always fits the index type.
    static constexpr std::size_t kMaxSlots = 0xFFFFFFFFu;

    bool Matches(SlotKey key) const {
        // Generations of issued keys are odd, so an even slot (free or retired) never matches.
        return key.index < generations_.size() && generations_[key.index] == key.generation;
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine
