#include "engine/platform/LatestJobWorker.h"

#include "engine/platform/Browser.h"

namespace engine {

LatestJobWorker::~LatestJobWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void LatestJobWorker::Post(std::function<void()> job) {
    if constexpr (!kHasThreads) {
        // No thread to hand it to: the job runs now, and nothing is ever waiting.
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

void LatestJobWorker::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void LatestJobWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stop_; });
        if (!waiting_) return;  // stopping with nothing left to do
        std::function<void()> job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
