// The game services against a board server shared by every player, over the local ones: the
// local SQLite boards keep working as they did (offline, unreachable or refused, the player
// loses nothing and waits for nothing), and once the player is known to the server the board
// screen can read the global boards and the player's rank there.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/HttpGet.h"
#include "engine/services/LocalGameServices.h"

namespace engine {

struct OnlineGameServicesDef {
    LocalGameServicesDef local;
    /// The board server, "name[:port]".
    std::string host;
    /// Where the player's id and secret token are kept (owner-only); empty: nowhere, so every
    /// start registers anew.
    std::filesystem::path tokenFile;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
};

/// A board as the server ranks it.
struct GlobalBoard {
    /// The server answered; false: offline, unreachable or refused.
    bool ok = false;
    /// The best rows, best first; `player` is "name#tag".
    std::vector<BoardEntry> rows;
    /// The player's rank of `of` players (1 is the best); 0 when the player has no score there.
    std::int64_t rank = 0;
    std::int64_t of = 0;
};

/// Main thread only, except that every request runs on the service's own network thread, one
/// at a time, and its answer comes back through the App's dispatcher. The token is never
/// logged.
class OnlineGameServices : public LocalGameServices {
  public:
    explicit OnlineGameServices(OnlineGameServicesDef def);
    /// Abandons the request under way (libcurl notices within its progress period).
    ~OnlineGameServices() override;

    void Authenticate(SignInCallback done) override;
    void ManuallyAuthenticate(SignInCallback done) override;
    /// Forgets the player here and the stored token (the server keeps the account).
    void SignOut() override;

    /// Signed in but not yet known to the server (it could not be reached at sign-in): asks
    /// it again in the background. Does nothing while an ask is under way.
    void Connect();
    /// The player is signed in locally and known to the server.
    bool online() const { return !playerId_.empty(); }
    const std::string& playerId() const { return playerId_; }

    /// Reads the best `limit` rows of a board and the player's rank on it, all time.
    void ReadGlobalBoard(const std::string& boardId, int limit,
                         std::function<void(GlobalBoard)> done);

    /// Waits until the network thread has done every request queued so far (tests).
    void FlushNetwork();

    /// The stored token file's text for a player on `host`, and back; nullopt/false for a text
    /// that is not one (a damaged or edited file registers anew).
    struct StoredPlayer {
        std::string host, name, playerId, token;
    };
    static std::string EncodeStoredPlayer(const StoredPlayer& p);
    static std::optional<StoredPlayer> DecodeStoredPlayer(std::string_view text);

  private:
    using Job = std::function<void()>;
    void Post(Job job);
    void Loop();
    /// On the network thread: the stored player for `name`, registering when none is stored
    /// for this host and name. Empty when the server could not be reached or refused.
    StoredPlayer EnsurePlayer(const std::string& name);
    HttpResponse Request(const std::string& method, const std::string& path,
                         const std::string& body = {}, const std::string& token = {});
    /// After a local sign-in: learns (or makes) the player on the server, then calls `done`.
    void GoOnline(SignInStatus local, SignInCallback done);

    OnlineGameServicesDef def_;
    std::string playerId_;  // main thread
    std::string token_;     // main thread; never logged
    /// The name the server knows the player by (a new name registers anew).
    std::string knownName_;    // main thread
    bool connecting_ = false;  // main thread

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace engine
