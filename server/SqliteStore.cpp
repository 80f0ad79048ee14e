/*
 * Keeps players, used tickets, runs, scores and replays in one SQLite file. Writes go through a
 * single connection under writeMutex_, while reads lease connections from a pool and so need not
 * wait for that mutex. A run is recorded in one transaction: the runs table first, then for its
 * periods and both boards the score, the histograms, the board size and perhaps a replay. These
 * tables must change together, because ranks are summed from the histograms and not counted from
 * the scores. A Query borrows a cached statement of its connection and must end before the lease
 * does.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "server/Periods.h"

namespace server {

namespace {

// Best first is ascending order of (neg_score, at, player): the score is kept negated so that
// "the rows before mine" is one row-value comparison the index answers.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, tag TEXT NOT NULL,
    secret_digest TEXT NOT NULL, created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS used_tickets(nonce TEXT PRIMARY KEY, expires INTEGER NOT NULL)
    WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS used_tickets_expiry ON used_tickets(expires);
CREATE TABLE IF NOT EXISTS scores(
    board TEXT NOT NULL, period TEXT NOT NULL, player INTEGER NOT NULL,
    neg_score INTEGER NOT NULL, at INTEGER NOT NULL,
    PRIMARY KEY(board, period, player)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_order ON scores(board, period, neg_score, at, player);
CREATE TABLE IF NOT EXISTS histogram(
    board TEXT NOT NULL, period TEXT NOT NULL, score INTEGER NOT NULL, players INTEGER NOT NULL,
    PRIMARY KEY(board, period, score)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS histogram_coarse(
    board TEXT NOT NULL, period TEXT NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL,
    PRIMARY KEY(board, period, bucket)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS board_size(
    board TEXT NOT NULL, period TEXT NOT NULL, players INTEGER NOT NULL,
    PRIMARY KEY(board, period)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS runs(
    id INTEGER PRIMARY KEY, player INTEGER NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL,
    seed INTEGER NOT NULL, build TEXT NOT NULL, frames INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS replays(
    board TEXT NOT NULL, period TEXT NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL,
    seed INTEGER NOT NULL, build TEXT NOT NULL, frames INTEGER NOT NULL, width INTEGER NOT NULL,
    height INTEGER NOT NULL, recording BLOB NOT NULL,
    PRIMARY KEY(board, period, player)) WITHOUT ROWID;
)sql";

// sqlite3_errmsg tells of the latest call on the connection, so this must run before any other
// call on it. Being noreturn, it also lets Step end without a return value.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

/// Binds and steps one cached statement; the statement is reset when this goes.
class Query {
  public:
    Query(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
    // The reset ends the statement's read or write even when not all rows were stepped; without it
    // a cached statement could hold its snapshot open. In a chained call the temporary Query lives
    // until the semicolon, so the reset comes there.
    ~Query() { sqlite3_reset(s_); }
    // A copy would reset the shared statement a second time, perhaps while another Query is using
    // it. Returning one by value still works because the object is built in place.
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Parameters count from 1, while the columns read by Int, Text and Blob count from 0.
    Query& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Query& Bind(int i, std::string_view v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive this
        // call.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& BindBlob(int i, std::string_view v) {
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// True with a row, false when done; throws on an error.
    bool Step() {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "step");
    }
    void Run() {
        while (Step()) {
        }
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
    std::string Text(int col) const {
        // The text is fetched before its length, because fetching may convert the value and
        // sqlite3_column_bytes then gives the length of the converted form. A NULL column reads as
        // an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }
    std::string Blob(int col) const {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* s_;
};

/// Rolls back unless committed.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at the start. A deferred transaction that read first could
    // find, at its first write, that another connection had written since, and fail there without
    // the busy timeout helping.
    explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        // If COMMIT throws, done_ stays false and the destructor rolls back.
        Exec("COMMIT");
        done_ = true;
    }

  private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db_, sql);
    }
    sqlite3* db_;
    bool done_ = false;
};

// The shift rounds down, so bucket b covers the scores from b << kBucketBits up to but not
// including (b + 1) << kBucketBits, negative ones too. RankOf relies on these bounds.
std::int64_t Bucket(std::int64_t score) {
    return score >> SqliteStore::kBucketBits;
}

}  // namespace

/// One SQLite connection with its prepared statements, used by one thread at a time.
struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    // Keyed by the address of the SQL text, not its content. The same text at two places may be
    // prepared twice, which costs memory but does no harm.
    std::unordered_map<const char*, sqlite3_stmt*> statements;

    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX turns off SQLite's own locking of the connection, so it must stay with one
        // thread at a time: the writer through writeMutex_, a reader through its lease.
        if (sqlite3_open_v2(file.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still give a handle, which holds the message and has to be closed;
            // the message is copied first because closing frees it.
            const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StoreError("cannot open " + file.string() + ": " + error);
        }
        // Waits up to 5000 ms for another connection's lock before reporting the database as busy.
        sqlite3_busy_timeout(db, 5000);
        // In WAL mode readers keep seeing the last committed state while the writer works, which
        // is what makes separate reader connections worthwhile.
        Exec("PRAGMA journal_mode=WAL");
        // With WAL, NORMAL does not sync at each commit: a crash of the process loses nothing
        // committed, while a power cut may undo the latest commits without damaging the file.
        Exec("PRAGMA synchronous=NORMAL");
    }
    ~Connection() {
        // Statements go before the connection, since sqlite3_close refuses to close while any is
        // left.
        for (auto& [text, s] : statements) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "unknown error";
            sqlite3_free(error);
            throw StoreError(std::string("database: ") + text);
        }
    }

    // Two live Queries on one connection must not come from the same literal: preparing the second
    // resets the first.
    Query Q(const char* sql) { return Query(db, Prepare(sql)); }

    /// Players on a board-period with a better score than `score`, plus one.
    std::int64_t RankOf(std::string_view board, const std::string& period, std::int64_t score) {
        const std::int64_t bucket = Bucket(score);
        Query q =
            Q("SELECT (SELECT COALESCE(SUM(players), 0) FROM histogram_coarse "
              "        WHERE board = ?1 AND period = ?2 AND bucket > ?3) + "
              "       (SELECT COALESCE(SUM(players), 0) FROM histogram "
              "        WHERE board = ?1 AND period = ?2 AND score > ?4 AND score < ?5)");
        q.Bind(1, board).Bind(2, period).Bind(3, bucket).Bind(4, score).Bind(
            5, (bucket + 1) << SqliteStore::kBucketBits);
        // The sums give one row even on an empty board, where COALESCE turns NULL into 0 and the
        // rank is 1.
        q.Step();
        return q.Int(0) + 1;
    }

    // Changes the fine and the coarse count by the same delta, which keeps each bucket equal to
    // the sum of its scores. Call it within the transaction that changes the scores table.
    void AddToHistogram(std::string_view board, const std::string& period, std::int64_t score,
                        std::int64_t delta) {
        Q("INSERT INTO histogram(board, period, score, players) VALUES(?1, ?2, ?3, ?4) "
          "ON CONFLICT(board, period, score) DO UPDATE SET players = players + excluded.players")
            .Bind(1, board)
            .Bind(2, period)
            .Bind(3, score)
            .Bind(4, delta)
            .Run();
        Q("INSERT INTO histogram_coarse(board, period, bucket, players) VALUES(?1, ?2, ?3, ?4) "
          "ON CONFLICT(board, period, bucket) DO UPDATE SET players = players + excluded.players")
            .Bind(1, board)
            .Bind(2, period)
            .Bind(3, Bucket(score))
            .Bind(4, delta)
            .Run();
        // Only a decrease can empty a row. Dropping empty rows keeps the histograms as small as
        // the number of scores and buckets in use.
        if (delta < 0) {
            Q("DELETE FROM histogram WHERE board = ?1 AND period = ?2 AND score = ?3 AND "
              "players <= 0")
                .Bind(1, board)
                .Bind(2, period)
                .Bind(3, score)
                .Run();
            Q("DELETE FROM histogram_coarse WHERE board = ?1 AND period = ?2 AND bucket = ?3 AND "
              "players <= 0")
                .Bind(1, board)
                .Bind(2, period)
                .Bind(3, Bucket(score))
                .Run();
        }
    }

    /// One player moved on a board-period: off `from` (unless new to it), onto `to`.
    void MoveInHistogram(std::string_view board, const std::string& period,
                         std::optional<std::int64_t> from, std::int64_t to) {
        // `from` has to be the score the player was last counted under, or the counts drift from
        // the scores table. Going from 120 to 150 takes one player off 120 and puts one on 150,
        // and the board size stays the same; only a player new to the board-period raises it.
        if (from) {
            AddToHistogram(board, period, *from, -1);
        } else {
            Q("INSERT INTO board_size(board, period, players) VALUES(?1, ?2, 1) "
              "ON CONFLICT(board, period) DO UPDATE SET players = players + 1")
                .Bind(1, board)
                .Bind(2, period)
                .Run();
        }
        AddToHistogram(board, period, to, 1);
    }

    /// Keeps the recording of a new best while it is among the board-period's best rows, and
    /// lets go of the one it pushed out.
    void KeepReplay(const std::string& period, const AcceptedRun& run) {
        std::int64_t before = 0;
        {
            Query q =
                Q("SELECT COUNT(*) FROM (SELECT 1 FROM scores WHERE board = ?1 AND period = ?2 "
                  "AND (neg_score, at, player) < (?3, ?4, ?5) LIMIT ?6)");
            q.Bind(1, kBestBoard)
                .Bind(2, period)
                .Bind(3, -run.score)
                .Bind(4, run.at)
                .Bind(5, run.player)
                .Bind(6, kReplaysKept);
            q.Step();
            before = q.Int(0);
        }
        // With kReplaysKept rows ahead this run is outside the kept set. The player's older, lower
        // best was then outside it as well, so there is no replay to remove.
        if (before >= kReplaysKept) return;
        Q("INSERT OR REPLACE INTO replays(board, period, player, score, seed, build, frames, "
          "width, height, recording) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
            .Bind(1, kBestBoard)
            .Bind(2, period)
            .Bind(3, run.player)
            .Bind(4, run.score)
            .Bind(5, static_cast<std::int64_t>(run.seed))
            .Bind(6, run.build)
            .Bind(7, run.frames)
            .Bind(8, run.width)
            .Bind(9, run.height)
            .BindBlob(10, run.recording)
            .Run();
        // Compares with the current best rows and does not just drop the last, so any replay whose
        // player is no longer among them goes.
        Q("DELETE FROM replays WHERE board = ?1 AND period = ?2 AND player NOT IN "
          "(SELECT player FROM scores WHERE board = ?1 AND period = ?2 "
          " ORDER BY neg_score, at, player LIMIT ?3)")
            .Bind(1, kBestBoard)
            .Bind(2, period)
            .Bind(3, kReplaysKept)
            .Run();
    }

    /// The statement for `sql` (a string literal: its address is the key), reset and ready
    /// to bind.
    sqlite3_stmt* Prepare(const char* sql) {
        // `sql` must stay at its address unchanged for the life of the connection; a buffer reused
        // for other text would find the old statement.
        auto it = statements.find(sql);
        if (it == statements.end()) {
            sqlite3_stmt* s = nullptr;
            // PERSISTENT tells SQLite that the statement will be kept for long and used often.
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
                SQLITE_OK)
                Fail(db, "prepare");
            it = statements.emplace(sql, s).first;
        }
        // A reset keeps the bound values, so they are cleared separately; a parameter left unbound
        // is then NULL and not a value from the last use.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
};

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
    writer_ = std::make_unique<Connection>(file);
    // Each statement of the schema says IF NOT EXISTS, so running it on every start is harmless.
    // It runs before any reader can be leased, so readers find the tables in place.
    writer_->Exec(kSchema);
}

SqliteStore::~SqliteStore() = default;

// Takes the reader returned last, or opens a new one when all are out. The pool thus grows to the
// largest number of reads at one time, and its connections keep their prepared statements.
SqliteStore::Lease SqliteStore::Reader() {
    std::unique_ptr<Connection> c;
    {
        std::lock_guard lock(poolMutex_);
        if (!readers_.empty()) {
            c = std::move(readers_.back());
            readers_.pop_back();
        }
    }
    // Opened outside the lock, so that other threads can take and return readers meanwhile.
    if (!c) c = std::make_unique<Connection>(file_);
    // The lease's deleter puts the connection back instead of destroying it. It uses this store,
    // so no lease may outlive the store.
    return Lease(c.release(), [this](Connection* back) {
        std::lock_guard lock(poolMutex_);
        readers_.emplace_back(back);
    });
}

std::int64_t SqliteStore::AddPlayer(const std::string& name, const std::string& tag,
                                    const std::string& secretDigest, std::int64_t now) {
    std::lock_guard lock(writeMutex_);
    Connection& c = *writer_;
    c.Q("INSERT INTO players(name, tag, secret_digest, created) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, name)
        .Bind(2, tag)
        .Bind(3, secretDigest)
        .Bind(4, now)
        .Run();
    // The new row's id, as `id` is the table's INTEGER PRIMARY KEY. The value belongs to the
    // connection, so it must be read while the mutex still keeps other inserts away.
    return sqlite3_last_insert_rowid(c.db);
}

std::vector<std::int64_t> SqliteStore::AddPlayers(const std::vector<PlayerRecord>& players,
                                                  std::int64_t now) {
    std::lock_guard lock(writeMutex_);
    Connection& c = *writer_;
    // One transaction for the whole list: either all players are added or, after a throw, none,
    // and there is one commit instead of one per player. The ids come back in the order of
    // `players`.
    Transaction t(c.db);
    std::vector<std::int64_t> ids;
    ids.reserve(players.size());
    for (const PlayerRecord& p : players) {
        c.Q("INSERT INTO players(name, tag, secret_digest, created) VALUES(?1, ?2, ?3, ?4)")
            .Bind(1, p.name)
            .Bind(2, p.tag)
            .Bind(3, p.secretDigest)
            .Bind(4, now)
            .Run();
        ids.push_back(sqlite3_last_insert_rowid(c.db));
    }
    t.Commit();
    return ids;
}

std::optional<PlayerRecord> SqliteStore::FindPlayer(std::int64_t id) {
    Lease c = Reader();
    // Declared after the lease, so it is destroyed first and the statement is reset before the
    // connection returns to the pool. The other reads keep the same order.
    Query q = c->Q("SELECT name, tag, secret_digest FROM players WHERE id = ?1");
    q.Bind(1, id);
    if (!q.Step()) return std::nullopt;
    return PlayerRecord{.id = id, .name = q.Text(0), .tag = q.Text(1), .secretDigest = q.Text(2)};
}

// True for the first claim of a nonce and false for a repeat. The primary key decides it in a
// single insert, so two requests with the same ticket cannot both succeed.
bool SqliteStore::ClaimTicket(const std::string& nonce, std::int64_t expires, std::int64_t now,
                              const std::string&) {
    std::lock_guard lock(writeMutex_);
    Connection& c = *writer_;
    // Tickets past their expiry are refused before they get here, so their nonces can go.
    c.Q("DELETE FROM used_tickets WHERE expires < ?1").Bind(1, now).Run();
    c.Q("INSERT OR IGNORE INTO used_tickets(nonce, expires) VALUES(?1, ?2)")
        .Bind(1, nonce)
        .Bind(2, expires)
        .Run();
    // An insert ignored because the nonce exists changes no row and leaves 0 here.
    return sqlite3_changes(c.db) == 1;
}

bool SqliteStore::TicketUsed(const std::string& nonce, std::int64_t now, const std::string&) {
    Lease c = Reader();
    // A nonce expiring exactly at `now` still counts, matching ClaimTicket, which deletes only
    // those with expires < now.
    Query q = c->Q("SELECT 1 FROM used_tickets WHERE nonce = ?1 AND expires >= ?2");
    q.Bind(1, nonce).Bind(2, now);
    return q.Step();
}

// Forgets the nonce, so a later ClaimTicket with it succeeds again. Releasing an unknown nonce
// does nothing.
void SqliteStore::ReleaseTicket(const std::string& nonce) {
    std::lock_guard lock(writeMutex_);
    writer_->Q("DELETE FROM used_tickets WHERE nonce = ?1").Bind(1, nonce).Run();
}

void SqliteStore::RecordRun(const AcceptedRun& run) {
    RecordRuns({run});
}

void SqliteStore::RecordRuns(const std::vector<AcceptedRun>& runs) {
    std::lock_guard lock(writeMutex_);
    Connection& c = *writer_;
    Transaction t(c.db);
    // If one run throws, the runs before it in the list are rolled back too.
    for (const AcceptedRun& run : runs) RecordOne(c, run);
    t.Commit();
}

// Expects the caller to hold writeMutex_ and an open transaction. The run itself is logged even
// when it improves no board.
void SqliteStore::RecordOne(Connection& c, const AcceptedRun& run) {
    c.Q("INSERT INTO runs(player, score, at, seed, build, frames) VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, run.player)
        .Bind(2, run.score)
        .Bind(3, run.at)
        .Bind(4, static_cast<std::int64_t>(run.seed))
        .Bind(5, run.build)
        .Bind(6, run.frames)
        .Run();
    for (const std::string& period : PeriodKeys(run.at)) {
        for (const std::string_view board : {kBestBoard, kTotalBoard}) {
            // Stays empty when the player has no row yet, which MoveInHistogram needs to tell from
            // a score of 0.
            std::optional<std::int64_t> old;
            {
                Query q =
                    c.Q("SELECT -neg_score FROM scores WHERE board = ?1 AND period = ?2 AND player "
                        "= ?3");
                q.Bind(1, board).Bind(2, period).Bind(3, run.player);
                if (q.Step()) old = q.Int(0);
            }
            const bool best = board == kBestBoard;
            // With an old score of 300 and a run of 50 the best board keeps 300 and is skipped,
            // while the total board goes to 350.
            const std::int64_t score = best ? run.score : old.value_or(0) + run.score;
            // An unchanged score keeps its old `at`, and with it the place among equals, since
            // `at` breaks ties. A first score is stored even when it is 0.
            if (old && (best ? score <= *old : score == *old)) continue;
            c.Q("INSERT INTO scores(board, period, player, neg_score, at) VALUES(?1, ?2, ?3, ?4, "
                "?5) "
                "ON CONFLICT(board, period, player) DO UPDATE SET neg_score = excluded.neg_score, "
                "at = excluded.at")
                .Bind(1, board)
                .Bind(2, period)
                .Bind(3, run.player)
                .Bind(4, -score)
                .Bind(5, run.at)
                .Run();
            // `old` was read before the upsert, so the histograms move from the very value that
            // was replaced.
            c.MoveInHistogram(board, period, old, score);
            if (best) c.KeepReplay(period, run);
        }
    }
}

namespace {

/// Rows from a query whose columns are player, name, tag, score, ranked by `rank`.
template <class RankFn>
std::vector<BoardRow> Rows(Query& q, RankFn rank) {
    std::vector<BoardRow> rows;
    while (q.Step()) {
        BoardRow r{
            .rank = 0, .player = q.Int(0), .name = q.Text(1), .tag = q.Text(2), .score = q.Int(3)};
        r.rank = rank(r.score);
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

std::vector<BoardRow> SqliteStore::Top(std::string_view board, const std::string& period, int n) {
    Lease c = Reader();
    Query q = c->Q(
        "SELECT s.player, p.name, p.tag, -s.neg_score FROM scores s JOIN players p ON p.id = "
        "s.player WHERE s.board = ?1 AND s.period = ?2 ORDER BY s.neg_score, s.at, s.player "
        "LIMIT ?3");
    q.Bind(1, board).Bind(2, period).Bind(3, n);
    // Down the list a rank is the row's place, except that ties share the first one's.
    std::int64_t place = 0, lastScore = 0, lastRank = 0;
    // Scores 90, 80, 80, 70 get the ranks 1, 2, 2, 4, the same as RankOf would give, but without
    // reading the histograms. The test for place 1 matters when the best score is 0, which equals
    // the starting lastScore.
    return Rows(q, [&](std::int64_t score) {
        ++place;
        if (place == 1 || score != lastScore) lastRank = place;
        lastScore = score;
        return lastRank;
    });
}

std::optional<Standing> SqliteStore::PlayerStanding(std::string_view board,
                                                    const std::string& period, std::int64_t player,
                                                    int around) {
    Lease c = Reader();
    std::int64_t negScore = 0, at = 0;
    {
        Query q = c->Q(
            "SELECT neg_score, at FROM scores WHERE board = ?1 AND period = ?2 AND player = ?3");
        q.Bind(1, board).Bind(2, period).Bind(3, player);
        // A player without a score on this board-period has no standing.
        if (!q.Step()) return std::nullopt;
        negScore = q.Int(0);
        at = q.Int(1);
    }
    Standing st;
    st.score = -negScore;
    st.of = 0;
    {
        Query q = c->Q("SELECT players FROM board_size WHERE board = ?1 AND period = ?2");
        q.Bind(1, board).Bind(2, period);
        if (q.Step()) st.of = q.Int(0);
    }
    // Rows with equal scores share one lookup, so RankOf runs once per distinct score in the
    // window.
    std::map<std::int64_t, std::int64_t> ranks;
    auto rank = [&](std::int64_t score) {
        auto it = ranks.find(score);
        if (it == ranks.end()) it = ranks.emplace(score, c->RankOf(board, period, score)).first;
        return it->second;
    };
    st.rank = rank(st.score);
    // Each side fetches up to the whole window, since the other may be empty. The clamp also
    // matters to SQLite, which reads a negative LIMIT as no limit.
    const int wide = 2 * std::max(around, 0);
    std::vector<BoardRow> above, below;
    {
        // Descending order gives the rows nearest the player first, so the LIMIT cuts off the far
        // ones.
        Query q = c->Q(
            "SELECT s.player, p.name, p.tag, -s.neg_score FROM scores s JOIN players p ON p.id = "
            "s.player WHERE s.board = ?1 AND s.period = ?2 AND (s.neg_score, s.at, s.player) < "
            "(?3, ?4, ?5) ORDER BY s.neg_score DESC, s.at DESC, s.player DESC LIMIT ?6");
        q.Bind(1, board)
            .Bind(2, period)
            .Bind(3, negScore)
            .Bind(4, at)
            .Bind(5, player)
            .Bind(6, wide);
        above = Rows(q, rank);
    }
    {
        Query q = c->Q(
            "SELECT s.player, p.name, p.tag, -s.neg_score FROM scores s JOIN players p ON p.id = "
            "s.player WHERE s.board = ?1 AND s.period = ?2 AND (s.neg_score, s.at, s.player) > "
            "(?3, ?4, ?5) ORDER BY s.neg_score, s.at, s.player LIMIT ?6");
        q.Bind(1, board)
            .Bind(2, period)
            .Bind(3, negScore)
            .Bind(4, at)
            .Bind(5, player)
            .Bind(6, wide);
        below = Rows(q, rank);
    }
    // The window holds `around` rows each side and slides at an end of the board, so a player
    // at the top still sees 2 * around rows under them.
    const std::size_t half = static_cast<std::size_t>(std::max(around, 0));
    // With around = 2, a player with 4 rows fetched above and 4 below takes 2 and 2. With 4 above
    // and only 1 below it takes max(2, 4 - 1) = 3 above and 1 below. With none above it takes 0
    // and 4. The inner min keeps the unsigned subtraction from going below zero.
    const std::size_t takeAbove =
        std::min(above.size(), std::max(half, 2 * half - std::min(below.size(), 2 * half)));
    const std::size_t takeBelow = std::min(below.size(), 2 * half - takeAbove);
    // `above` runs from the nearest row upwards, so it is walked backwards to list the best first.
    for (std::size_t i = takeAbove; i-- > 0;) st.rows.push_back(std::move(above[i]));
    {
        Query q = c->Q("SELECT name, tag FROM players WHERE id = ?1");
        q.Bind(1, player);
        // The player's own row is built from the score read at the start; if the players table has
        // no such id, name and tag stay empty.
        BoardRow me{.rank = st.rank, .player = player, .name = {}, .tag = {}, .score = st.score};
        if (q.Step()) {
            me.name = q.Text(0);
            me.tag = q.Text(1);
        }
        st.rows.push_back(std::move(me));
    }
    for (std::size_t i = 0; i < takeBelow; ++i) st.rows.push_back(std::move(below[i]));
    return st;
}

std::int64_t SqliteStore::BoardSize(std::string_view board, const std::string& period) {
    Lease c = Reader();
    Query q = c->Q("SELECT players FROM board_size WHERE board = ?1 AND period = ?2");
    q.Bind(1, board).Bind(2, period);
    // A board-period nobody has scored on has no row and counts as 0.
    return q.Step() ? q.Int(0) : 0;
}

// KeepReplay stores recordings under kBestBoard alone, so another board finds nothing, and neither
// does a player outside the best kReplaysKept rows.
std::optional<Replay> SqliteStore::FindReplay(std::string_view board, const std::string& period,
                                              std::int64_t player) {
    Lease c = Reader();
    Query q = c->Q(
        "SELECT score, seed, build, frames, width, height, recording FROM replays WHERE "
        "board = ?1 AND "
        "period = ?2 AND player = ?3");
    q.Bind(1, board).Bind(2, period).Bind(3, player);
    if (!q.Step()) return std::nullopt;
    return Replay{.score = q.Int(0),
                  .seed = static_cast<std::uint64_t>(q.Int(1)),
                  .build = q.Text(2),
                  .frames = q.Int(3),
                  .width = static_cast<int>(q.Int(4)),
                  .height = static_cast<int>(q.Int(5)),
                  .recording = q.Blob(6)};
}

}  // namespace server
