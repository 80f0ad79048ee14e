// yorunge-server's HTTP side: players, run tickets, verified runs, boards, network time,
// health and metrics, as JSON over HTTP/1.1 (cpp-httplib). Owns the store and the verifier.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/Metrics.h"
#include "server/RedisStore.h"
#include "server/Verifier.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class Store;
class TicketSigner;

struct ServerDef {
    /// Loopback unless told otherwise.
    std::string host = "127.0.0.1";
    /// 0: any free port (see port()).
    int port = 8090;
    /// Holds the database, the ticket key and the re-runs' folders.
    std::filesystem::path dataDir;
    /// Request bodies over this are refused with 413 before they are read whole.
    std::size_t maxBodyBytes = 1 << 20;
    /// A recording may inflate to this much text.
    std::size_t maxRecordingBytes = 8 << 20;
    /// Connections served at once; re-runs wait on them, so there are always more than
    /// workers + queue, and reads never wait behind verifications.
    int threads = 0;
    /// Per read and per write on a connection, and the wait for a kept-alive one's next
    /// request: a client that stalls is dropped after this.
    int ioTimeoutSeconds = 5;
    /// How long a run ticket holds.
    std::int64_t ticketSeconds = 3600;
    /// The longest run a ticket can be for (an hour at 60 frames a second).
    std::int64_t maxRunFrames = 216000;
    /// 64 hex digits; empty: the key in ticketKeyFile, or else the one kept in
    /// dataDir/ticket.key (made on first start).
    std::string ticketKeyHex;
    /// A key file every server is given (it must exist: servers that each made their own key
    /// would refuse each other's tickets).
    std::filesystem::path ticketKeyFile;
    /// Set: the shared Redis store (many servers side by side) instead of dataDir/server.db.
    std::optional<RedisDef> redis;
    /// The verifier's game, pool and caps (its workDir and buildId are filled in).
    VerifierDef verifier;
};

class GameServer {
  public:
    /// Opens the store and the ticket key; throws std::runtime_error naming what failed.
    explicit GameServer(ServerDef def);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    /// Runs the game once, a frame long: an error text when it cannot be run or is not this
    /// server's build (every run would be refused then).
    std::string CheckGame();
    /// Binds the listening socket; an error text when it cannot.
    std::string Bind();
    /// The bound port (after Bind).
    int port() const { return port_; }
    /// Serves until Stop; returns when the requests under way are answered.
    void Run();
    /// Stops accepting; safe from any thread.
    void Stop();

    /// The build this server re-runs: its own.
    static std::string BuildId();

  private:
    void Routes();
    void Answer(httplib::Response& res, int status, const std::string& error,
                const std::string& detail);
    void Refuse(httplib::Response& res, int status, const std::string& reason,
                const std::string& detail);
    /// The player whose token the request carries; answers 401 and returns 0 when none.
    std::int64_t Authenticate(const httplib::Request& req, httplib::Response& res);

    void Register(const httplib::Request& req, httplib::Response& res);
    void IssueTicket(const httplib::Request& req, httplib::Response& res);
    void SubmitRun(const httplib::Request& req, httplib::Response& res);
    void Top(const httplib::Request& req, httplib::Response& res);
    void PlayerStanding(const httplib::Request& req, httplib::Response& res);
    void PlayerReplay(const httplib::Request& req, httplib::Response& res);
    void Player(const httplib::Request& req, httplib::Response& res);
    void Time(const httplib::Request& req, httplib::Response& res);

    ServerDef def_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<TicketSigner> signer_;
    std::unique_ptr<Verifier> verifier_;
    std::unique_ptr<httplib::Server> http_;
    Metrics metrics_;
    int port_ = 0;
    int lockFd_ = -1;
    /// Mean wall seconds of a re-run, for Retry-After.
    std::atomic<double> meanVerifySeconds_{1.0};
};

}  // namespace server
