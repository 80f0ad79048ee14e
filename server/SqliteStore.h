// The default store: one SQLite database in the server's data folder (WAL journal, bound
// parameters only). Ranks come from a per-board, per-period histogram of scores, kept in the
// same transaction as the scores, so a rank is a sum over at most a few thousand rows however
// many players a board has.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Store.h"

struct sqlite3;

namespace server {

class SqliteStore : public Store {
  public:
    /// Opens (or makes) the database at `file`; throws StoreError when it cannot be used.
    explicit SqliteStore(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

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

    /// Many players in one transaction (loading a board for a benchmark); their ids in order.
    std::vector<std::int64_t> AddPlayers(const std::vector<PlayerRecord>& players,
                                         std::int64_t now);

    /// Scores share a coarse histogram row per 2^kBucketBits values, so a rank on a board of
    /// large totals sums coarse rows above and exact rows within one bucket.
    static constexpr int kBucketBits = 12;

  private:
    struct Connection;
    /// A reader connection for this call, returned to the pool by its deleter.
    using Lease = std::unique_ptr<Connection, std::function<void(Connection*)>>;
    Lease Reader();
    void RecordOne(Connection& c, const AcceptedRun& run);

    std::filesystem::path file_;
    std::mutex writeMutex_;
    std::unique_ptr<Connection> writer_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> readers_;
};

}  // namespace server
