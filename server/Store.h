// Where the server keeps players, used tickets, boards and replays. One interface so that a
// shared store (for several servers side by side) can stand beside the SQLite one.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// The two boards, by the identifiers the game's settings use.
inline constexpr std::string_view kBestBoard = "yorunge_best_score";
inline constexpr std::string_view kTotalBoard = "yorunge_total_score";
/// How many of a board-period's best runs keep their recording.
inline constexpr int kReplaysKept = 100;

struct PlayerRecord {
    std::int64_t id = 0;
    std::string name;
    std::string tag;
    /// SHA-256 of the player's secret, as hex; the secret itself is never stored.
    std::string secretDigest;
};

/// A run the server re-ran and accepted.
struct AcceptedRun {
    std::int64_t player = 0;
    std::int64_t score = 0;
    /// Seconds since 1970, UTC: decides the day and week it counts for.
    std::int64_t at = 0;
    std::uint64_t seed = 0;
    std::string build;
    std::int64_t frames = 0;
    /// The screen it was played on, in pixels: touches are recorded in its pixels.
    int width = 0;
    int height = 0;
    /// The recording as it was sent (compressed), kept while the run is among the best.
    std::string recording;
    /// The nonce of the ticket the run was played on, when it had one: a shared store counts
    /// a run recorded twice (a write tried again after its confirmation failed) once.
    std::string ticket;
};

struct BoardRow {
    /// Competition rank: players on the same score share it ("1, 2, 2, 4").
    std::int64_t rank = 0;
    std::int64_t player = 0;
    std::string name;
    std::string tag;
    std::int64_t score = 0;
};

/// A player's place on a board-period, with the rows around it.
struct Standing {
    std::int64_t rank = 0;
    /// Players on the board-period.
    std::int64_t of = 0;
    std::int64_t score = 0;
    /// Up to 2 * around + 1 rows, best first, the player's own among them; at the top or the
    /// bottom of the board the window slides so it stays full.
    std::vector<BoardRow> rows;
};

struct Replay {
    std::int64_t score = 0;
    std::uint64_t seed = 0;
    std::string build;
    std::int64_t frames = 0;
    int width = 0;
    int height = 0;
    std::string recording;
};

/// A failure of the store itself (disk full, a damaged file): the request fails, nothing is
/// half-written.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Safe to call from several threads at once. Every call either happens whole or throws
/// StoreError.
class Store {
  public:
    virtual ~Store() = default;

    /// A new player; returns the id.
    virtual std::int64_t AddPlayer(const std::string& name, const std::string& tag,
                                   const std::string& secretDigest, std::int64_t now) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(std::int64_t id) = 0;

    /// Marks a ticket used by `claimer` (what the submission was, as a digest); false when it
    /// already was. A shared store says yes to the same claimer asking again (the answer to its
    /// first claim was lost in a failover); the SQLite store, one server's own, never does.
    /// `expires` lets the store forget it once the ticket could no longer be used anyway.
    virtual bool ClaimTicket(const std::string& nonce, std::int64_t expires, std::int64_t now,
                             const std::string& claimer) = 0;
    /// Whether the ticket is used, as ClaimTicket for `claimer` would find it, without
    /// claiming it (a spent ticket is refused before its run costs a re-run).
    virtual bool TicketUsed(const std::string& nonce, std::int64_t now,
                            const std::string& claimer) = 0;
    /// Gives back a claim whose run was never looked at (the server was too busy).
    virtual void ReleaseTicket(const std::string& nonce) = 0;

    /// Counts a run on both boards in all three periods, in one transaction: the best board
    /// keeps the player's best, the total board adds the score.
    virtual void RecordRun(const AcceptedRun& run) = 0;
    /// The same for many runs in one transaction (loading a board).
    virtual void RecordRuns(const std::vector<AcceptedRun>& runs) = 0;

    /// The best `n` rows, best first (ties: who got there first).
    virtual std::vector<BoardRow> Top(std::string_view board, const std::string& period, int n) = 0;
    /// nullopt when the player has no score on the board-period.
    virtual std::optional<Standing> PlayerStanding(std::string_view board,
                                                   const std::string& period, std::int64_t player,
                                                   int around) = 0;
    virtual std::int64_t BoardSize(std::string_view board, const std::string& period) = 0;
    /// The recording of a player's best run on a best-score board-period, while it is among
    /// the kReplaysKept best.
    virtual std::optional<Replay> FindReplay(std::string_view board, const std::string& period,
                                             std::int64_t player) = 0;
};

}  // namespace server
