/*
 * Judges claimed runs by playing their recordings again in a child process. Submit queues a job
 * and hands back a future; a worker in Work takes the job, calls RunNow and fulfils the promise.
 * RunNow writes the recording to a fresh folder, starts the game through RunChild, then reads the
 * last line of its output as a JSON summary and compares that with the claim. The queue, the stop
 * flag and the running count share one mutex, which is not held during a re-run.
 */
#include "server/Verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {
namespace {

// A file that cannot be opened reads as an empty string, which RunNow then meets as a missing
// summary or an empty reason.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Trailing line ends are skipped first, so "a\nb\n" gives "b" and not an empty line. Text with
// nothing but line ends gives an empty string.
std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

/// A fresh folder for one re-run, removed when this goes.
class WorkFolder {
  public:
    explicit WorkFolder(const std::filesystem::path& parent) {
        std::string templ = (parent / "rerun-XXXXXX").string();
        // mkdtemp fills in the X's in place, so templ holds the real name afterwards. On failure
        // path_ stays empty, which RunNow checks before using the folder.
        if (::mkdtemp(templ.data())) path_ = templ;
    }
    ~WorkFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct ChildResult {
    /// Exit status, or -1 when killed by a signal.
    int status = -1;
    // Stays 0 when the child exited by itself.
    int signal = 0;
    bool timedOut = false;
};

/// Runs `argv` with `envp` and limits; standard output and error go to the files given.
ChildResult RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::filesystem::path& out, const std::filesystem::path& err,
                     int cpuSeconds, int wallSeconds) {
    // Everything the child needs is made before fork: between fork and exec it may only make
    // async-signal-safe calls, since other threads of the server held locks at the fork.
    std::vector<std::string> a = args, e = env;
    // These point into the strings of a and e, so neither vector may change before execve. Both
    // arrays end in a null pointer, as execve requires.
    std::vector<char*> argv, envp;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string outPath = out.string(), errPath = err.string();
    // Passing the soft limit raises SIGXCPU; a child that survives it gets SIGKILL at the hard
    // limit one second later. RunNow takes either signal as the CPU limit.
    rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
    rlimit core{0, 0};
    // 64 MiB for each file the child writes, its captured output included.
    rlimit fileSize{64 << 20, 64 << 20};

    ChildResult r;
    const pid_t pid = ::fork();
    // A failed fork leaves status at -1, so RunNow reports a failed re-run.
    if (pid < 0) return r;
    if (pid == 0) {
        ::setpgid(0, 0);
        // The signal mask survives fork and exec, and main blocks SIGTERM and SIGINT; without this
        // the game would start with them blocked too.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int in = ::open("/dev/null", O_RDONLY);
        const int o = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int er = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit status 126 means the redirection failed, 127 below that execve did. Both are
        // non-zero, so RunNow refuses the run.
        if (in < 0 || o < 0 || er < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(er, 2) < 0)
            ::_exit(126);
        // The server's sockets and database stay with the server.
        ::close_range(3, ~0U, 0);
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::setrlimit(RLIMIT_CORE, &core);
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    int st = 0;
    // The wait between polls doubles from 1 ms up to 20 ms (1, 2, 4, 8, 16, 20), so short re-runs
    // are noticed quickly and long ones cost few wake-ups.
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const pid_t w = ::waitpid(pid, &st, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) return r;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            // The group is killed first, then the child by its own pid in case it had not reached
            // setpgid yet. The blocking waitpid reaps it, so no zombie stays behind.
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    // Whatever the game left running in its group goes with it.
    ::kill(-pid, SIGKILL);
    if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
    return r;
}

}  // namespace

Verifier::Verifier(VerifierDef def) : def_(std::move(def)) {
    std::filesystem::create_directories(def_.workDir);
    // Even a worker count of zero or less starts one thread, so queued jobs are taken.
    for (int i = 0; i < std::max(def_.workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

Verifier::~Verifier() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Taking the waiting jobs under the same lock that sets stop_ means no worker can start
        // one of them, and Submit refuses new ones from here on.
        left.swap(jobs_);
    }
    wake_.notify_all();
    for (Job& j : left) {
        Verdict v;
        v.reason = "server_stopping";
        v.detail = "the server stopped before the run was re-run";
        j.done.set_value(std::move(v));
    }
    // A worker in the middle of a re-run finishes it first, so this can block for as long as that
    // takes.
    for (std::thread& t : workers_) t.join();
}

std::optional<std::future<Verdict>> Verifier::Submit(RunClaim claim) {
    std::lock_guard lock(mutex_);
    // Jobs already running do not count: with 2 workers and a queue of 8, ten can be in hand at
    // once. A queue of 0 refuses everything.
    if (stop_ || static_cast<int>(jobs_.size()) >= def_.queue) return std::nullopt;
    Job& j = jobs_.emplace_back(Job{std::move(claim), {}});
    // The future is taken under the lock, before a worker can move the job away.
    std::future<Verdict> f = j.done.get_future();
    wake_.notify_one();
    return f;
}

int Verifier::waiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
}

int Verifier::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void Verifier::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Waking with no jobs means stop_ is set, so the thread ends.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
        }
        Verdict v = RunNow(job.claim);
        {
            std::lock_guard lock(mutex_);
            // Lowered before the promise is fulfilled, so a caller that has its verdict no longer
            // sees its own job in running().
            --running_;
        }
        job.done.set_value(std::move(v));
    }
}

Verdict Verifier::RunNow(const RunClaim& claim) {
    const auto started = std::chrono::steady_clock::now();
    Verdict v;
    auto failed = [&](std::string reason, std::string detail) {
        v.accepted = false;
        v.reason = std::move(reason);
        v.detail = std::move(detail);
        v.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return v;
    };
    // Removed on every return below, so the output files must be read before then.
    WorkFolder folder(def_.workDir);
    if (folder.path().empty()) return failed("rerun_failed", "no folder for the re-run");
    const std::filesystem::path script = folder.path() / "run.jsonl";
    {
        std::ofstream f(script, std::ios::binary);
        f << claim.recording;
        if (!f) return failed("rerun_failed", "cannot write the recording");
    }
    std::filesystem::create_directories(folder.path() / "data");
    const std::vector<std::string> args{
        def_.game.string(), "--headless",
        "--seed",           std::to_string(claim.seed),
        "--frames",         std::to_string(claim.frames),
        "--size",           std::to_string(claim.width) + "x" + std::to_string(claim.height),
        "--replay",         script.string(),
        "--data-dir",       (folder.path() / "data").string(),
        "--summary",
    };
    // The game sees a fixed environment, not the server's: the same settings for every
    // re-run, no network host but a closed local port, no sign-in screen over the field.
    std::vector<std::string> env{
        "HOME=" + folder.path().string(),
        "XDG_DATA_HOME=" + folder.path().string(),
        "LANG=C.UTF-8",
        "SDL_AUDIODRIVER=dummy",
        "YORUNGE_WORLD_TIME_HOST=127.0.0.1:9",
        "YORUNGE_GAME_SERVICES_SIGN_IN=off",
    };
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    const ChildResult child =
        RunChild(args, env, folder.path() / "out.txt", folder.path() / "err.txt", def_.cpuSeconds,
                 def_.wallSeconds);
    // Tested before the signal, because a timed-out child was also killed by SIGKILL and would
    // otherwise pass for one over its CPU limit.
    if (child.timedOut)
        return failed("rerun_timeout",
                      "the re-run took longer than " + std::to_string(def_.wallSeconds) + " s");
    if (child.signal == SIGXCPU || child.signal == SIGKILL)
        return failed("rerun_cpu_limit",
                      "the re-run used more than " + std::to_string(def_.cpuSeconds) + " s of CPU");
    // Covers death by other signals too, since status is then still -1.
    if (child.status != 0) {
        const std::string why = LastLine(ReadFile(folder.path() / "err.txt"));
        return failed(
            "rerun_failed",
            (child.signal ? "the game died of signal " + std::to_string(child.signal)
                          : "the game exited with status " + std::to_string(child.status)) +
                (why.empty() ? "" : ": " + why));
    }
    // With exceptions turned off, bad or empty text gives a discarded value, which fails the
    // is_object test.
    const nlohmann::json summary =
        nlohmann::json::parse(LastLine(ReadFile(folder.path() / "out.txt")), nullptr, false);
    if (!summary.is_object() || !summary.contains("best_score"))
        return failed("rerun_failed", "the re-run printed no summary");
    const std::string build = summary.value("build_id", std::string());
    if (build != def_.buildId)
        return failed("rerun_other_build", "the server's game is build '" + build +
                                               "', the server is '" + def_.buildId + "'");
    const std::int64_t runs = summary.value("runs", std::int64_t{0});
    const std::int64_t deaths = summary.value("deaths", std::int64_t{0});
    const std::int64_t continues = summary.value("continues", std::int64_t{0});
    // Set before the checks below, so a refusal from here on still carries the re-run's score.
    v.score = summary.value("best_score", std::int64_t{0});
    if (runs > 1)
        return failed("more_than_one_run",
                      "the recording plays " + std::to_string(runs) + " runs; a ticket is for one");
    // Each continue offsets one death: 3 deaths with 2 continues is a finished run, 2 with 2 is
    // still going.
    if (runs < 1 || deaths <= continues)
        return failed("run_not_ended",
                      "the run is not over at frame " + std::to_string(claim.frames));
    if (v.score != claim.score)
        return failed("score_mismatch", "the re-run scored " + std::to_string(v.score) +
                                            ", the claim says " + std::to_string(claim.score));
    v.accepted = true;
    v.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return v;
}

}  // namespace server
