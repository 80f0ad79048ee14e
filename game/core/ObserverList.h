// The duplicate-free ordered list that holds the dispatcher's subscribers and event listeners.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kivra {

/// Holds pointers to T in the order they were added, each at most once. It is safe to add and
/// remove while a walk (ForEachReverse / ForEach) runs: a removal during a walk leaves a hole
/// that the walk skips and that is closed when the outermost walk ends, so a walk never reads
/// past the end and never calls an entry twice or an entry removed before its turn.
template <class T>
class ObserverList {
  public:
    explicit ObserverList(int capacity = 0) {
        observerList.reserve(static_cast<std::size_t>(capacity));
    }

    /// Live entries.
    int Count() const { return static_cast<int>(observerList.size()) - holes_; }
    /// Entry by index outside a walk (inside one, a removed entry reads nullptr).
    T* operator[](int index) const { return observerList[static_cast<std::size_t>(index)]; }
    bool Contains(T* item) const {
        return item &&
               std::find(observerList.begin(), observerList.end(), item) != observerList.end();
    }

    void Add(T* item) {
        if (!item || Contains(item)) return;
        observerList.push_back(item);
    }
    /// False at once when the list is empty or lacks `item`.
    bool Remove(T* item) {
        if (Count() == 0 || !item) return false;
        auto it = std::find(observerList.begin(), observerList.end(), item);
        if (it == observerList.end()) return false;
        if (walking_ > 0) {
            *it = nullptr;
            ++holes_;
        } else {
            observerList.erase(it);
        }
        return true;
    }
    void Clear() {
        if (walking_ > 0) {
            for (auto& p : observerList)
                if (p) {
                    p = nullptr;
                    ++holes_;
                }
        } else {
            observerList.clear();
        }
    }

    /// From the last entry present at the start of the walk down to the first.
    template <class F>
    void ForEachReverse(F&& f) {
        ++walking_;
        for (std::size_t i = observerList.size(); i-- > 0;)
            if (T* item = observerList[i]) f(*item);
        EndWalk();
    }
    /// From the first entry up, re-reading the size before each call, so entries added during
    /// the walk are called in it too.
    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < observerList.size(); ++i)
            if (T* item = observerList[i]) f(*item);
        EndWalk();
    }

  private:
    void EndWalk() {
        if (--walking_ == 0 && holes_ > 0) {
            std::erase(observerList, nullptr);
            holes_ = 0;
        }
    }

    std::vector<T*> observerList;
    int holes_ = 0;
    int walking_ = 0;
};

}  // namespace Kivra
