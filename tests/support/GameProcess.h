// The game executable as a child process: started with arguments and extra environment, its
// standard output and error caught in files, and stopped by a signal or waited for.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testutil {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameProcess {
  public:
    /// Starts YORUNGE_BINARY with `args`; `env` entries ("NAME=value", or "NAME" to unset) are
    /// applied on top of this process's environment; standard input is /dev/null. Output goes to
    /// `<logBase>.out` and `<logBase>.err`.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& logBase,
                const std::vector<std::string>& env = {})
        : out_(logBase.string() + ".out"), err_(logBase.string() + ".err") {
        // posix_spawn rather than fork: the test process has threads, and the child must not
        // run any of their state before exec.
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const std::string& o : env)
                replaced = replaced || o.substr(0, o.find('=')) == name;
            if (!replaced) environment.push_back(entry);
        }
        for (const std::string& o : env)
            if (o.find('=') != std::string::npos) environment.push_back(o);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string binary = YORUNGE_BINARY;
        std::vector<std::string> copy = args;
        std::vector<char*> argv{binary.data()};
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void Signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    /// The exit code (a signal's death as 128 + its number), waiting at most `limit`; nullopt
    /// when it is still running then.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        if (pid_ <= 0) return 127;
        while (!status_) {
            int st = 0;
            const pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                break;
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return status_;
    }

    /// Waits until standard error holds `text` (true) or the process ends or `limit` passes.
    bool WaitForError(const std::string& text,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Err().find(text) != std::string::npos) return true;
            if (Wait(std::chrono::milliseconds(0))) return Err().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string Out() const { return ReadText(out_); }
    std::string Err() const { return ReadText(err_); }

  private:
    std::string out_, err_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace testutil
