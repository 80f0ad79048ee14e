// The framework's containers: a fixed ring with a current position, an editor-filled array
// with a cached current item, and a dictionary stored as an ordered list of pairs.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

/// A fixed ring of items. Indices given to operator[] and SetCurrentItemNo are not checked;
/// the walks stay in range through the wrapping Get...ItemNo.
template <class T>
class CircularArray {
  public:
    explicit CircularArray(int capacity) : circularArray(static_cast<std::size_t>(capacity)) {}

    T& operator[](int index) { return circularArray[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return circularArray[static_cast<std::size_t>(index)]; }
    int Length() const { return static_cast<int>(circularArray.size()); }
    int CurrentItemIndex() const { return _currentItemNo; }
    void SetCurrentItemNo(int newNo) { _currentItemNo = newNo; }
    T& CurrentItem() { return (*this)[_currentItemNo]; }
    int GetNextItemNo(int gelen) const { return (gelen + 1) % Length(); }
    int GetPrevItemNo(int gelen) const { return (gelen + Length() - 1) % Length(); }
    int NextCurrentItemIndex() const { return GetNextItemNo(_currentItemNo); }
    T& NextCurrentItem() { return (*this)[NextCurrentItemIndex()]; }
    int PrevCurrentItemIndex() const { return GetPrevItemNo(_currentItemNo); }

  private:
    int _currentItemNo = 0;
    std::vector<T> circularArray;
};

/// An editor-filled array with a current position (-1: none) and its cached item.
template <class T>
class CustomArray {
  public:
    CustomArray() = default;
    explicit CustomArray(std::vector<T> items) : dataArray(std::move(items)) {}

    const std::optional<T>& CurrentItem() const { return currentItem; }
    int CurrentItemIndex() const { return _currentItemIndex; }
    /// -1 clears the cached item; an index in range caches that item; anything else keeps the
    /// cached item as it was.
    void SetCurrentItemIndex(int value) {
        _currentItemIndex = value;
        if (value == -1)
            currentItem.reset();
        else if (value >= 0 && value < Length())
            currentItem = dataArray[static_cast<std::size_t>(value)];
    }
    int GetNextItemNo(int gelen) const { return (gelen + 1) % Length(); }
    int NextCurrentItemIndex() const { return GetNextItemNo(_currentItemIndex); }
    T& operator[](int index) { return dataArray[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return dataArray[static_cast<std::size_t>(index)]; }
    int Length() const { return static_cast<int>(dataArray.size()); }
    /// Clears the cached item and moves to 0; callers set -1 when they mean "no current item".
    void Reset() {
        currentItem.reset();
        _currentItemIndex = 0;
    }
    std::vector<T> dataArray;

  private:
    int _currentItemIndex = -1;
    std::optional<T> currentItem;
};

/// A dictionary whose stored form is the ordered `list` of pairs; lookups are rebuilt from it
/// after loading, the first entry of a repeated key winning.
template <class TKey, class TValue>
class GenericDictionary {
  public:
    struct KeyValuePair {
        TKey Key;
        TValue Value;
        KeyValuePair(TKey k, TValue v) : Key(std::move(k)), Value(std::move(v)) {}
    };

    /// Rebuilds the lookups from `list` (what loading a stored dictionary does).
    void OnAfterDeserialize() {
        dict.clear();
        indexByKey.clear();
        keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const TKey& k = list[i].Key;
            if (dict.count(k)) {
                keyCollision = true;
                continue;
            }
            dict.emplace(k, list[i].Value);
            indexByKey.emplace(k, static_cast<int>(i));
        }
    }
    void OnBeforeSerialize() {}

    /// Sets a key's value, replacing its stored entry or appending a new one.
    void Set(const TKey& key, TValue value) {
        dict[key] = value;
        if (auto it = indexByKey.find(key); it != indexByKey.end()) {
            list[static_cast<std::size_t>(it->second)].Value = std::move(value);
        } else {
            indexByKey[key] = static_cast<int>(list.size());
            list.emplace_back(key, std::move(value));
        }
    }
    /// Throws std::invalid_argument when the key is present.
    void Add(const TKey& key, TValue value) {
        if (dict.count(key)) throw std::invalid_argument("GenericDictionary: key already present");
        dict.emplace(key, value);
        indexByKey[key] = static_cast<int>(list.size());
        list.emplace_back(key, std::move(value));
    }
    bool Remove(const TKey& key) {
        if (dict.erase(key) == 0) return false;
        auto pos = indexByKey.find(key);
        const int removed = pos->second;
        list.erase(list.begin() + removed);
        indexByKey.erase(pos);
        for (auto& [k, i] : indexByKey)
            if (i > removed) --i;
        return true;
    }
    const TValue& operator[](const TKey& key) const { return dict.at(key); }
    bool ContainsKey(const TKey& key) const { return dict.count(key) != 0; }
    bool TryGetValue(const TKey& key, TValue& out) const {
        auto it = dict.find(key);
        if (it == dict.end()) return false;
        out = it->second;
        return true;
    }
    int Count() const { return static_cast<int>(dict.size()); }
    void Clear() {
        dict.clear();
        indexByKey.clear();
        list.clear();
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& [k, v] : dict) keys.push_back(k);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& [k, v] : dict) values.push_back(v);
        return values;
    }
    int IndexOf(const TKey& key) const {
        auto it = indexByKey.find(key);
        return it == indexByKey.end() ? -1 : it->second;
    }
    static constexpr bool IsReadOnly = false;

    std::vector<KeyValuePair> list;
    bool keyCollision = false;

  private:
    std::map<TKey, int> indexByKey;
    std::map<TKey, TValue> dict;
};
