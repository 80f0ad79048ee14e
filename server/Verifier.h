// Re-runs submitted runs with the game's own executable, headless, each in a fresh folder, as
// a child process capped in CPU time and wall time, on a bounded pool of workers: the only way
// a score reaches a board.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace server {

struct VerifierDef {
    /// The game executable (absolute path); run with execv, no shell.
    std::filesystem::path game;
    /// Each re-run gets a fresh folder under this one, removed after.
    std::filesystem::path workDir;
    /// The build id the game executable must report: the server's own.
    std::string buildId;
    int workers = 2;
    /// Runs waiting for a worker; one more is refused (the caller answers 503).
    int queue = 8;
    /// RLIMIT_CPU of a re-run, in seconds.
    int cpuSeconds = 30;
    /// A re-run still going after this is killed.
    int wallSeconds = 60;
};

/// What a player says their run was.
struct RunClaim {
    std::uint64_t seed = 0;
    std::int64_t score = 0;
    /// Frames the session ran for when the run was over (the re-run runs exactly as many).
    std::int64_t frames = 0;
    int width = 0;
    int height = 0;
    /// The --record text, already checked by the game's script reader.
    std::string recording;
};

struct Verdict {
    bool accepted = false;
    /// Empty when accepted; otherwise a reason code: "score_mismatch", "run_not_ended",
    /// "more_than_one_run", "rerun_failed", "rerun_cpu_limit", "rerun_timeout",
    /// "rerun_other_build" (the server's game is not its own build: the server's fault),
    /// "server_stopping".
    std::string reason;
    /// For people: what the re-run found.
    std::string detail;
    /// The re-run's score.
    std::int64_t score = 0;
    /// Wall seconds the re-run took.
    double seconds = 0;
};

class Verifier {
  public:
    explicit Verifier(VerifierDef def);
    /// Lets the re-runs under way finish, answers the waiting ones "server_stopping".
    ~Verifier();
    Verifier(const Verifier&) = delete;
    Verifier& operator=(const Verifier&) = delete;

    /// Queues a re-run; nullopt when the queue is full.
    std::optional<std::future<Verdict>> Submit(RunClaim claim);
    /// Re-runs now, on the calling thread (a start-up check, tests).
    Verdict RunNow(const RunClaim& claim);

    int waiting() const;
    int running() const;
    const VerifierDef& def() const { return def_; }

  private:
    struct Job {
        RunClaim claim;
        std::promise<Verdict> done;
    };
    void Work();

    VerifierDef def_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int running_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace server
