// A thread-safe queue of actions that other threads hand to the main thread; the App drains it
// once per frame (stage 6).
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
  public:
    /// Any thread. The action runs on the main thread in the next drain.
    void Enqueue(std::function<void()> action);
    /// Main thread: runs the actions queued before the call, in order. Actions queued while it
    /// runs wait for the next drain.
    void Drain();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
