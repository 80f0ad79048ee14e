// A real redis-server (Debian's) for a test: on 127.0.0.1 at a free port, its files in a
// folder of the test's, append-only file on, stopped (SIGKILL, then waited for) when this goes.
#pragma once

#include <fcntl.h>
#include <hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testutil {

/// A port nothing listens on now (the kernel's pick for a socket bound to port 0).
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

class RedisProcess {
  public:
    /// Starts redis-server in `folder` (made if missing); a replica of `primaryPort` when it is
    /// not 0; on `port` when it is not 0, else on a free one. Check ok() after.
    explicit RedisProcess(const std::filesystem::path& folder, int primaryPort = 0, int port = 0)
        : folder_(folder) {
        std::filesystem::create_directories(folder_);
        for (int attempt = 0; attempt < 5 && !ok(); ++attempt) {
            port_ = port ? port : FreeLoopbackPort();
            Start(primaryPort);
            if (!WaitForPing()) Kill();
        }
    }
    ~RedisProcess() { Kill(); }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    bool ok() const { return pid_ > 0; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    /// Stops it at once, as a crash would (what the append-only file has, stays).
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
        pid_ = -1;
    }

    /// One command on a connection of its own; the reply as text (an integer written out,
    /// an error as "ERR ...", nil as "(nil)").
    std::string Command(const std::vector<std::string>& args) const {
        redisContext* c = redisConnectWithTimeout("127.0.0.1", port_, timeval{2, 0});
        if (!c || c->err) {
            if (c) redisFree(c);
            return "(no connection)";
        }
        std::vector<const char*> argv;
        std::vector<std::size_t> lens;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        auto* r = static_cast<redisReply*>(
            redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data()));
        std::string out = "(no reply)";
        if (r) {
            if (r->type == REDIS_REPLY_INTEGER)
                out = std::to_string(r->integer);
            else if (r->type == REDIS_REPLY_NIL)
                out = "(nil)";
            else if (r->str)
                out.assign(r->str, r->len);
            else if (r->type == REDIS_REPLY_ARRAY)
                out = "(array of " + std::to_string(r->elements) + ")";
            freeReplyObject(r);
        }
        redisFree(c);
        return out;
    }

  private:
    void Start(int primaryPort) {
        std::vector<std::string> args{
            "redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1", "--dir",
            folder_.string(), "--save", "", "--appendonly", "yes", "--appendfsync", "everysec",
            // A replica's first sync starts at once, not after
            // the default wait for more replicas to join.
            "--repl-diskless-sync-delay", "0", "--logfile", (folder_ / "redis.log").string()};
        if (primaryPort) {
            args.insert(args.end(), {"--replicaof", "127.0.0.1", std::to_string(primaryPort)});
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, "redis-server", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    bool WaitForPing() {
        for (int i = 0; i < 200 && pid_ > 0; ++i) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;  // it exited (the port was taken meanwhile)
                return false;
            }
            if (Command({"PING"}) == "PONG") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace testutil
