/*
 * Swaps two vectors under the lock and runs the actions outside it, so an action may call Enqueue
 * without deadlock.
 */
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        running_.swap(queue_);
    }
    for (auto& action : running_) action();
    // Keeps its capacity, which the next swap hands to queue_.
    running_.clear();
}

std::size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
