// Editor-bound events: an ordered list of callbacks that layout code fills.
#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Invokes its callbacks in the order they were added. A callback added during Invoke is
/// called in that pass too; RemoveAll during Invoke stops the pass after the current callback.
template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback cb) { callbacks_.push_back(std::move(cb)); }
    void RemoveAll() {
        callbacks_.clear();
        ++generation_;
    }
    void Invoke(Args... args) {
        const unsigned gen = generation_;
        for (std::size_t i = 0; i < callbacks_.size() && gen == generation_; ++i) {
            Callback cb = callbacks_[i];  // a copy: the callback may clear the list
            cb(args...);
        }
    }
    std::size_t Count() const { return callbacks_.size(); }
    bool Empty() const { return callbacks_.empty(); }

  private:
    std::vector<Callback> callbacks_;
    unsigned generation_ = 0;
};

}  // namespace engine
