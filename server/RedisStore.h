// The shared store for many servers side by side: Redis 7, each primary replicated, found
// directly or through Sentinel. Boards are sorted sets spread over the primaries by board id;
// players, ticket claims and the kept replays live in Redis too (AOF on), so no server keeps
// anything of its own. A write returns only once WAIT says enough replicas hold it; until then
// (or when no primary answers within the retry time) it throws StoreError and the request
// fails, so nothing is acknowledged that a failover could lose.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/Store.h"

namespace server {

struct RedisEndpoint {
    std::string host;
    int port = 0;
    std::string text() const { return host + ":" + std::to_string(port); }
};

/// "host:port[,host:port...]" (a port from 1 to 65535, a host of letters, digits, '.', '-' or
/// ':' for IPv6 in brackets); nullopt when any entry is not one.
std::optional<std::vector<RedisEndpoint>> ParseEndpoints(const std::string& text);

struct RedisDef {
    /// Primaries addressed directly, one board shard each; or, when `sentinels` is not empty,
    /// the primaries are the Sentinel masters named in `names`, asked for again after a
    /// connection fails (a failover moves them).
    std::vector<RedisEndpoint> primaries;
    std::vector<RedisEndpoint> sentinels;
    std::vector<std::string> names;
    /// Replicas that must confirm each write (WAIT); 0 for a lone Redis (development only).
    int replicas = 1;
    /// How long WAIT may take.
    int waitMs = 1000;
    /// How long one call keeps trying (reconnecting, asking Sentinel) before it fails.
    int retryMs = 3000;
    /// Connecting and each command's reply (WAIT's time is added to it).
    int timeoutMs = 1000;
    /// AUTH for the data nodes, and for the Sentinels, when not empty; never logged.
    std::string password;
    std::string sentinelPassword;
};

class RedisStore : public Store {
  public:
    /// Connects to every primary once; throws StoreError naming the one that does not answer.
    explicit RedisStore(RedisDef def);
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    std::int64_t AddPlayer(const std::string& name, const std::string& tag,
                           const std::string& secretDigest, std::int64_t now) override;
    std::optional<PlayerRecord> FindPlayer(std::int64_t id) override;
    bool ClaimTicket(const std::string& nonce, std::int64_t expires, std::int64_t now,
                     const std::string& claimer) override;
    bool TicketUsed(const std::string& nonce, std::int64_t now,
                    const std::string& claimer) override;
    void ReleaseTicket(const std::string& nonce) override;
    void RecordRun(const AcceptedRun& run) override;
    void RecordRuns(const std::vector<AcceptedRun>& runs) override;
    std::vector<BoardRow> Top(std::string_view board, const std::string& period, int n) override;
    std::optional<Standing> PlayerStanding(std::string_view board, const std::string& period,
                                           std::int64_t player, int around) override;
    std::int64_t BoardSize(std::string_view board, const std::string& period) override;
    std::optional<Replay> FindReplay(std::string_view board, const std::string& period,
                                     std::int64_t player) override;

    /// Many players in one round trip (loading a board for a benchmark); their ids in order.
    std::vector<std::int64_t> AddPlayers(const std::vector<PlayerRecord>& players,
                                         std::int64_t now);

    /// The shard (index into the primaries) that holds a board: players, tickets and
    /// anything not tied to a board live on shard 0.
    std::size_t ShardOf(std::string_view board) const;
    /// The address a shard is served from now (after any failover seen so far).
    RedisEndpoint Primary(std::size_t shard);

    struct Shard;
    struct Connection;
    struct Call;

  private:
    /// Names and tags of players, from the ones this server read before where it can.
    std::vector<std::pair<std::string, std::string>> NamesOf(const std::vector<std::int64_t>& ids);
    static constexpr std::size_t kNamesKept = 200'000;

    RedisDef def_;
    std::vector<std::unique_ptr<Shard>> shards_;
    std::mutex namesMutex_;
    std::unordered_map<std::int64_t, std::pair<std::string, std::string>> names_;
};

}  // namespace server
