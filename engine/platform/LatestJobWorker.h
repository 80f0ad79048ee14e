// One background thread that runs jobs one at a time, where a job posted while another waits
// replaces it: the latest state wins and a slow disk never queues up stale work.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

/// Post and Flush from any thread; jobs run on the worker's own thread, never two at once.
/// The thread starts with the first job; the destructor runs the waiting job, then joins.
/// Where there are no threads (the browser), Post runs the job before it returns.
class LatestJobWorker {
  public:
    LatestJobWorker() = default;
    ~LatestJobWorker();
    LatestJobWorker(const LatestJobWorker&) = delete;
    LatestJobWorker& operator=(const LatestJobWorker&) = delete;

    /// Queues job; a job queued earlier that has not started yet is dropped.
    void Post(std::function<void()> job);
    /// Returns once no job is waiting or running.
    void Flush();

  private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::function<void()>> waiting_;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
