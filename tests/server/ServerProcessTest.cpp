/*
 * Runs the server binary as a child process and checks what shows only from outside: exit codes,
 * start and stop, its output and how it treats stalled connections. ServerProcess spawns the
 * binary with its output going to files. A test reads the port with WaitForPort, talks to the
 * server over HTTP or a raw socket, sends a signal and takes the exit status from Wait.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <regex>

#include "tests/server/ServerFixture.h"

namespace {

using nlohmann::json;

/// yorunge-server started as its own process, output caught in files.
class ServerProcess {
  public:
    ServerProcess(std::vector<std::string> args, const std::filesystem::path& logBase)
        : out_(logBase.string() + ".out"), err_(logBase.string() + ".err") {
        args.insert(args.begin(), YORUNGE_SERVER_BINARY);
        // The pointers lead into the strings of args, so the program path is inserted first and
        // args must stay unchanged until the spawn. posix_spawn finds the end of the list by the
        // null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Input comes from /dev/null, so the child never reads the terminal. Output goes to files
        // rather than pipes, since a pipe nobody reads can fill up and block the child.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // A failed spawn leaves -1 in pid_, which makes Wait return 127 at once and the destructor
        // do nothing.
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerProcess() {
        // Once the child has been reaped its pid may belong to another process, so the kill
        // happens only while no status is stored. The Wait after it reaps the child.
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    /// The exit status, waiting at most `limit`; nullopt while it runs.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        // Polls every 5 ms and asks at least once, even with a limit of 0. The status is kept
        // because a child can be reaped only once; later calls return the stored value.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!status_ && pid_ > 0) {
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_) {
                // Death by a signal becomes 128 plus its number, so SIGKILL (9) gives 137 and
                // cannot pass for a clean exit of 0.
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                break;
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pid_ > 0 ? status_ : 127;
    }
    /// The port from its "listening on" line; 0 when none comes within 30 s.
    int WaitForPort() {
        // The slash after the digits is required, so a line caught half written does not yield a
        // shortened port.
        const std::regex line(R"(listening on http://127\.0\.0\.1:(\d+)/)");
        for (int i = 0; i < 600; ++i) {
            std::smatch m;
            const std::string out = Out();
            if (std::regex_search(out, m, line)) return std::stoi(m[1]);
            // Stops early when the process has exited. An exit status of 0 counts as well, because
            // the optional then holds a value.
            if (Wait(std::chrono::milliseconds(0))) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    // Needs a started child: with a pid of -1, kill() addresses every process the caller may
    // signal.
    void Signal(int sig) const { ::kill(pid_, sig); }
    std::string Out() const { return testutil::ReadText(out_); }
    std::string Err() const { return testutil::ReadText(err_); }

  private:
    std::string out_, err_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Two servers given the same folder share one data directory; the restart and the "already in use"
// checks build on that. Port 0 lets the system choose a free one.
std::vector<std::string> Args(const testutil::TempFolder& tmp, std::vector<std::string> more = {}) {
    std::vector<std::string> a{"--port", "0",           "--data-dir", (tmp / "data").string(),
                               "--game", YORUNGE_BINARY};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// SIGTERM stops the server once the request under way is answered: a re-run in progress ends
// with its verdict, then the process exits 0. The ticket key it made on first start is the
// owner's alone and is reused at the next start.
TEST(ServerProcess, StopsGracefullyOnSigtermAndKeepsItsKey) {
    testutil::TempFolder tmp;
    std::string key;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The frame limit is raised to exactly the 10,000,000 frames sent below, so the run is let
        // through and the CPU cap of one second is what ends it.
        ServerProcess srv(Args(tmp, {"--run-cpu-seconds", "1", "--max-run-frames", "10000000"}),
                          tmp / ("server" + std::to_string(start)));
        const int port = srv.WaitForPort();
        ASSERT_GT(port, 0) << srv.Err();
        const auto keyFile = tmp / "data" / "ticket.key";
        ASSERT_TRUE(std::filesystem::exists(keyFile));
        EXPECT_EQ(std::filesystem::status(keyFile).permissions() &
                      (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none);
        const std::string k = testutil::ReadText(keyFile);
        if (start == 0) key = k;
        EXPECT_EQ(k, key);
        // The first 16 characters are enough to notice the key in the output, even if it were
        // printed shortened.
        EXPECT_EQ(srv.Out().find(k.substr(0, 16)), std::string::npos);
        EXPECT_EQ(srv.Err().find(k.substr(0, 16)), std::string::npos);

        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(60, 0);
        const auto me = servertest::Register(c, "Stopper");
        auto t = c.Post("/api/tickets", me.auth(), "", "application/json");
        ASSERT_TRUE(t);
        const json ticket = json::parse(t->body);
        // Two days of frames: the re-run is stopped by its CPU cap a second in.
        const json body = servertest::RunBody(ticket["ticket"], ticket["seed"],
                                              {.recording = "", .frames = 10'000'000, .score = 0});
        // The request blocks until the verdict, so it runs on a thread and client of its own while
        // this thread polls the metrics.
        auto pending = std::async(std::launch::async, [&] {
            httplib::Client own("127.0.0.1", port);
            own.set_read_timeout(60, 0);
            auto r = own.Post("/api/runs", me.auth(), body.dump(), "application/json");
            return r ? json::parse(r->body).value("error", "") : std::string("no answer");
        });
        // Waits up to 200 times 25 ms, about 5 s, for the re-run to be under way. A signal sent
        // sooner could arrive before the run and would not test a stop in the middle of one.
        for (int i = 0;
             i < 200 && c.Get("/metrics")->body.find("yorunge_verify_queue{state=\"running\"} 1") ==
                            std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        srv.Signal(SIGTERM);
        // The CPU limit as the answer shows that the re-run went on to its own end after the
        // signal instead of being cut off by the shutdown.
        EXPECT_EQ(pending.get(), "rerun_cpu_limit");
        EXPECT_EQ(srv.Wait(), 0) << srv.Err();
        EXPECT_NE(srv.Err().find("stopped"), std::string::npos);
    }
}

// A bad command line, a data folder another server holds, a port in use and a game that is
// not this server's build each stop the start with a line saying so.
TEST(ServerProcess, RefusesToStartWhenItCannotServe) {
    testutil::TempFolder tmp;
    {
        // A bad command line exits with 2, while the failures to start further down exit with 1.
        // 70000 is above 65535, the highest port.
        ServerProcess bad({"--port", "70000"}, tmp / "bad");
        EXPECT_EQ(bad.Wait(), 2);
        EXPECT_NE(bad.Err().find("--port wants a whole number"), std::string::npos);
        ServerProcess unknown({"--verbose"}, tmp / "unknown");
        EXPECT_EQ(unknown.Wait(), 2);
    }
    // Stays up through the blocks below, holding both the data folder and the port they collide
    // with.
    ServerProcess first(Args(tmp), tmp / "first");
    const int port = first.WaitForPort();
    ASSERT_GT(port, 0) << first.Err();
    {
        // Asks for port 0, so the data folder is the only thing in conflict; the next block turns
        // this round with a folder of its own and the first server's port.
        ServerProcess second(Args(tmp), tmp / "second");
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_NE(second.Err().find("another yorunge-server is using"), std::string::npos)
            << second.Err();
    }
    {
        testutil::TempFolder other;
        ServerProcess samePort({"--port", std::to_string(port), "--data-dir",
                                (other / "data").string(), "--game", YORUNGE_BINARY},
                               tmp / "port");
        EXPECT_EQ(samePort.Wait(), 1);
        EXPECT_NE(samePort.Err().find("cannot listen"), std::string::npos) << samePort.Err();
    }
    {
        testutil::TempFolder other;
        // /bin/true runs and exits with success but does nothing, so a program that merely starts
        // is not accepted as the game.
        ServerProcess notTheGame(
            {"--port", "0", "--data-dir", (other / "data").string(), "--game", "/bin/true"},
            tmp / "game");
        EXPECT_EQ(notTheGame.Wait(), 1);
        EXPECT_NE(notTheGame.Err().find("cannot re-run runs"), std::string::npos)
            << notTheGame.Err();
    }
    first.Signal(SIGINT);
    EXPECT_EQ(first.Wait(), 0);
}

// A client that connects and sends nothing, or stops halfway through a request, is dropped
// after the I/O timeout, and other clients are served meanwhile.
TEST(ServerProcess, DropsSlowClients) {
    testutil::TempFolder tmp;
    // Sixteen threads leave room for other clients while two connections are stalled.
    ServerProcess srv(Args(tmp, {"--io-timeout", "1", "--threads", "16"}), tmp / "server");
    const int port = srv.WaitForPort();
    ASSERT_GT(port, 0) << srv.Err();
    auto connect = [&] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        // Keeps the test from hanging if the server never closes: after 10 s recv() returns -1 and
        // the check for 0 fails.
        timeval wait{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        return fd;
    };
    const int silent = connect();
    const int halfway = connect();
    // The headers are complete and promise 100 bytes of body, but only one follows, so the server
    // is left waiting for the other 99.
    const std::string part =
        "POST /api/players HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{";
    ASSERT_EQ(::send(halfway, part.data(), part.size(), 0), static_cast<ssize_t>(part.size()));
    httplib::Client c("127.0.0.1", port);
    EXPECT_EQ(c.Get("/healthz")->status, 200);
    const auto started = std::chrono::steady_clock::now();
    char buffer[512];
    // Closed by the server (0) or answered with an error and then closed: never left hanging.
    for (int fd : {silent, halfway}) {
        ssize_t n = 0;
        // Discards whatever answer arrives. The loop ends with 0 on an orderly close and with -1
        // on a timeout or reset.
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        }
        EXPECT_EQ(n, 0) << "the connection was not closed by the server";
        ::close(fd);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
    EXPECT_EQ(servertest::Rows(tmp / "data" / "server.db", "players"), 0);
    srv.Signal(SIGTERM);
    EXPECT_EQ(srv.Wait(), 0);
}

}  // namespace
