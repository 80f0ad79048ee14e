/*
 * Keeps a player name and score boards in a local SQLite database. Calls from the game post jobs
 * that one service thread, started by the first job, runs in order with the database handle;
 * results return through ToMain and the dispatcher. Jobs carry copies of what they need and leave
 * signedIn_ and playerName_ to the answers, which run on the main thread. If the database cannot
 * be opened the handle stays null, and jobs check for that and report failure or an empty board.
 * In lockstep the answers are held until Release passes them on at the next frame's start; without
 * threads a job runs inside Post.
 */
#include "engine/services/LocalGameServices.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace {

/// How long the service's thread waits for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 250;

// Separates what Open handles differently: Damaged has the file moved aside and a new one started,
// while Locked and Failed leave the file where it is.
enum class OpenResult { Ok, Damaged, Locked, Failed };

/// One prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    // Also right after a failed prepare: stmt_ is then null, which sqlite3_finalize ignores.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The pointer is checked as well because SQLite reports success with a null statement for SQL
    // that holds no command.
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameters count from 1. The length is passed, so the text needs no terminator, and
    // SQLITE_TRANSIENT makes SQLite copy it, so the view may end after the call.
    void Bind(int i, std::string_view text) {
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    int Step() { return sqlite3_step(stmt_); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// Extended result codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517
// (0x205), and the mask leaves 5, SQLITE_BUSY.
OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return OpenResult::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Locked;
        default:
            return OpenResult::Failed;
    }
}

/// Opens the database and readies it: WAL journal, a quick integrity check, the tables, and a
/// write transaction to learn now whether another program holds the write lock.
OpenResult TryOpen(const std::filesystem::path& path, sqlite3** out, std::string* why) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // close_v2: a check that fails leaves its statement open until its scope ends, and a
    // plain close would then refuse (SQLITE_BUSY) and leak the whole connection.
    auto fail = [&](int code) {
        *why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // The message was copied first, since its memory belongs to the connection.
        sqlite3_close_v2(db);
        const OpenResult r = Classify(code);
        // A step that ends in SQLITE_DONE where a row was expected classifies as Ok; it becomes
        // Failed, so the caller never gets Ok without a connection.
        return r == OpenResult::Ok ? OpenResult::Failed : r;
    };
    // SQLite usually hands out a connection even when opening fails, so this path has to close it
    // as well.
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        if (!wal.ok()) return fail(sqlite3_errcode(db));
        rc = wal.Step();
        // The row names the journal mode now in force. Its text is not compared, so a database
        // that stays in another mode is accepted.
        if (rc != SQLITE_ROW) return fail(rc);
    }
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.ok()) return fail(sqlite3_errcode(db));
        rc = check.Step();
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        // A sound database gives the single row "ok"; otherwise the rows describe problems, so the
        // first one decides.
        if (!text || std::string_view(text) != "ok") {
            *why = "integrity check failed";
            sqlite3_close_v2(db);
            return OpenResult::Damaged;
        }
    }
    // Runs the statements in turn and stops at the first error. The tables and the index are left
    // as they are if present. The CHECK on id limits `player` to one row, and the index has the
    // order in which boards are read and trimmed: best score first, the earlier time first among
    // equals.
    rc = sqlite3_exec(db,
                      "PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS player("
                      "  id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS scores("
                      "  board TEXT NOT NULL, time INTEGER NOT NULL,"
                      "  player TEXT NOT NULL, score INTEGER NOT NULL);"
                      "CREATE INDEX IF NOT EXISTS scores_best ON scores(board, score DESC, time);"
                      "BEGIN IMMEDIATE; COMMIT;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    *out = db;
    return OpenResult::Ok;
}

/// Set on a service's own thread, where answers are held in lockstep.
thread_local bool tServiceThread = false;

// Wall-clock seconds since the Unix epoch, as stored in the `time` column.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// An App must exist when no dispatcher is given or when lockstep runs with threads. releaseHook_
// also serves as the sign, read by ToMain, that answers are to be held.
LocalGameServices::LocalGameServices(LocalGameServicesDef def) : def_(std::move(def)) {
    if (!def_.dispatcher) def_.dispatcher = &App::Current().dispatcher();
    if (def_.lockstep && kHasThreads) {
        // At the start of the frame: what was asked during the last one is answered in this
        // one's dispatch, and the thread had the rest of that frame to do it.
        app_ = &App::Current();
        releaseHook_ = app_->AddHook(Stage::Poll, [this] { Release(); });
    }
}

// The hook goes first so that Release cannot run on a dying service, and clearing the alive flag
// turns answers still in the dispatcher into no-ops.
LocalGameServices::~LocalGameServices() {
    if (releaseHook_) app_->RemoveHook(releaseHook_);
    *alive_ = false;
    {
        // Set under the lock; otherwise the thread could test its condition, miss the change and
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    // The thread finishes the queued jobs before it ends, so a score reported just before shutdown
    // is still written. Those jobs may still enqueue answers, so the dispatcher must outlive the
    // service.
    if (thread_.joinable()) thread_.join();
    // Without a thread nobody else closes it (the thread's loop does on its way out).
    if (db_) sqlite3_close(db_);
}

void LocalGameServices::Post(Job job) {
    if constexpr (!kHasThreads) {
        // No thread to hand it to (the browser): the job runs now. Its results still reach the
        // caller through the dispatcher, a frame later, as they do from the thread.
        job(db_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    // Used here and in Release without the lock, so both must run on the main thread.
    unreleased_ = true;
    changed_.notify_all();
}

// The guard is tested when the action runs, not when it is queued, so actions may capture `this`
// even though the service can be destroyed in between.
void LocalGameServices::ToMain(std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    auto guarded = [alive, action = std::move(action)] {
        if (auto a = alive.lock(); a && *a) action();
    };
    // Only answers from the service thread are held, since their timing depends on the machine.
    // Those made on the main thread, such as a refused score, go straight to the dispatcher.
    if (releaseHook_ && tServiceThread) {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(guarded));
        return;
    }
    def_.dispatcher->Enqueue(std::move(guarded));
}

// Blocks the main thread until the queue is empty and no job is running. A slow disk thus
// lengthens the frame instead of moving an answer to a later one, and answers enter the dispatcher
// in the order the jobs gave them.
void LocalGameServices::Release() {
    if (!unreleased_) return;
    unreleased_ = false;
    std::vector<std::function<void()>> answers;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
        answers.swap(held_);
    }
    for (auto& a : answers) def_.dispatcher->Enqueue(std::move(a));
}

void LocalGameServices::Loop() {
    tServiceThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stop request alone does not end the loop while jobs remain; the queue is drained
        // first.
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) break;  // stopping, and everything queued is done
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop; otherwise Flush or Release could see an empty queue
        // and return while this job still runs.
        busy_ = true;
        // Jobs run unlocked so that the main thread can go on posting, and because Open and ToMain
        // take this mutex themselves.
        lock.unlock();
        if (def_.beforeJob) def_.beforeJob();
        job(db_);
        lock.lock();
        busy_ = false;
        // Wakes Flush and Release, which wait on the same condition variable as this loop.
        changed_.notify_all();
    }
    sqlite3_close(db_);
    // Tells the destructor, which looks at db_ after joining, that the connection is already
    // closed.
    db_ = nullptr;
}

// On return the jobs are done but their answers are merely queued, or in lockstep still held. Must
// not be called from a job: busy_ would stay true and the wait would not end.
void LocalGameServices::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

// With a thread this stays false after Activate until the Open job has finished.
bool LocalGameServices::available() const {
    std::lock_guard lock(mutex_);
    return available_;
}

void LocalGameServices::Activate() {
    if (activated_) return;
    // Set whatever Open comes to, so a failed opening is not tried again by this service.
    activated_ = true;
    Post([this](sqlite3*) { Open(); });
}

// Runs as a job. The early returns leave db_ null and available_ false, the state of playing
// without boards.
void LocalGameServices::Open() {
    const std::filesystem::path& path = def_.database;
    const std::string name = path.filename().string();
    if (path.empty()) {
        Log("boards: no data folder; playing without boards");
        return;
    }
    std::error_code ec;
    // Does not follow links, so a symbolic link at this path is refused like a folder. A missing
    // file passes, because TryOpen creates it.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log("boards: ", name, " is not a file; playing without boards");
        return;
    }
    sqlite3* db = nullptr;
    std::string why;
    OpenResult r = TryOpen(path, &db, &why);
    if (r == OpenResult::Damaged) {
        // Kept aside, never written over: the file may still mean something to someone.
        std::string error;
        const auto kept = KeepAside(path, kKeptCopies, &error);
        if (!kept) {
            Log("boards: ", name, " is damaged and could not be moved aside (", error,
                "); playing without boards");
            return;
        }
        // These side files belong to the old database. Left in place, they would lie beside the
        // new one under the names SQLite looks for.
        for (const char* side : {"-wal", "-shm"}) {
            std::filesystem::path extra = path;
            extra += side;
            if (std::filesystem::exists(extra, ec)) KeepAside(extra, kKeptCopies, nullptr);
        }
        r = TryOpen(path, &db, &why);
        // TryOpen writes `why` only on failure, so after this success it still holds the first
        // attempt's reason.
        if (r == OpenResult::Ok) {
            Log("boards: ", name, " could not be read (", why.empty() ? "damaged" : why,
                "); kept as ", kept->filename().string(), ", new boards started");
        }
    }
    if (r == OpenResult::Locked) {
        Log("boards: ", name, " is locked by another program; playing without boards");
        return;
    }
    if (r != OpenResult::Ok) {
        Log("boards: ", name, " cannot be opened (", why, "); playing without boards");
        return;
    }
    // Write-protected, the file still shows its boards; every score reported is lost, and
    // the player should be able to learn why.
    if (sqlite3_db_readonly(db, "main") == 1) {
        Log("boards: ", name, " is read-only; the boards are shown but no new score is kept");
        // Keeps ReportScore from logging the same cause again.
        writeFailureSaid_ = true;
    }
    // The lock is for available(), called from other threads. Loop reads db_ anew for each job, so
    // jobs queued before the opening finished get the connection too.
    std::lock_guard lock(mutex_);
    db_ = db;
    available_ = true;
}

// Called on the main thread by ReportScore and inside ReadBoard's job, without a lock, so the list
// of boards must not change while the service lives.
bool LocalGameServices::KnownBoard(const std::string& id) const {
    for (const std::string& b : def_.boards)
        if (b == id) return true;
    return false;
}

void LocalGameServices::Authenticate(SignInCallback done) {
    Activate();
    auto answer = [this, done](SignInStatus s) {
        ToMain([done, s] {
            if (done) done(s);
        });
    };
    if (def_.signInFails) return answer(SignInStatus::Failed);
    if (signedIn_) return answer(SignInStatus::Success);
    std::optional<std::string> first;
    // Asked for here, so the game's function runs on the caller's thread and not the service's.
    // The name goes unused if the database already has one.
    if (def_.firstName) first = CleanName(def_.firstName());
    Post([this, done, first](sqlite3* db) {
        std::optional<std::string> name;
        if (db) {
            Statement q(db, "SELECT name FROM player WHERE id = 1");
            if (q.ok() && q.Step() == SQLITE_ROW)
                if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)))
                    name = t;
        }
        if (db && !name && first) {
            // A new player: signed in under the name the game made, kept for the next starts.
            Statement w(db, "INSERT OR IGNORE INTO player(id, name) VALUES(1, ?1)");
            if (w.ok()) {
                w.Bind(1, *first);
                // OR IGNORE also ends in SQLITE_DONE when a row already exists, so the change
                // count shows whether this name was really stored.
                if (w.Step() == SQLITE_DONE && sqlite3_changes(db) == 1) name = first;
            }
        }
        ToMain([this, done, name] {
            if (name) {
                signedIn_ = true;
                playerName_ = *name;
            }
            // Judged by signedIn_ rather than by this job's name, so a sign-in completed by
            // another request meanwhile counts as Success.
            if (done) done(signedIn_ ? SignInStatus::Success : SignInStatus::Failed);
        });
    });
}

void LocalGameServices::ManuallyAuthenticate(SignInCallback done) {
    Activate();
    if (def_.signInFails || !askPlayerName) {
        ToMain([done] {
            if (done) done(SignInStatus::Failed);
        });
        return;
    }
    // ToMain guards only the opening of the prompt. The player's answer may come much later, so
    // that callback carries its own check that the service still lives.
    std::weak_ptr<bool> alive = alive_;
    ToMain([this, done, alive] {
        askPlayerName([this, done, alive](std::optional<std::string> typed) {
            if (auto a = alive.lock(); !a || !*a) return;
            if (!typed) {
                if (done) done(SignInStatus::Canceled);
                return;
            }
            // No text at all means Canceled, but text with nothing usable in it, such as three
            // spaces, means Failed.
            const std::optional<std::string> name = CleanName(*typed);
            if (!name) {
                if (done) done(SignInStatus::Failed);
                return;
            }
            Post([this, done, name = *name](sqlite3* db) {
                bool ok = false;
                if (db) {
                    // REPLACE lets a typed name overwrite the stored one, unlike the IGNORE in
                    // Authenticate.
                    Statement w(db, "INSERT OR REPLACE INTO player(id, name) VALUES(1, ?1)");
                    if (w.ok()) {
                        w.Bind(1, name);
                        ok = w.Step() == SQLITE_DONE;
                    }
                }
                ToMain([this, done, name, ok] {
                    // The name takes effect only once stored; after a failed write an earlier
                    // sign-in stays as it was.
                    if (ok) {
                        signedIn_ = true;
                        playerName_ = name;
                    }
                    if (done) done(ok ? SignInStatus::Success : SignInStatus::Failed);
                });
            });
        });
    });
}

// The main thread's state changes at once, while the stored name goes in queue order: scores
// already posted keep their copy of the player's name.
void LocalGameServices::SignOut() {
    signedIn_ = false;
    playerName_.clear();
    Post([](sqlite3* db) {
        if (db) sqlite3_exec(db, "DELETE FROM player", nullptr, nullptr, nullptr);
    });
}

void LocalGameServices::ReportScore(std::int64_t score, const std::string& boardId,
                                    ReportCallback done) {
    // Needs no Activate: signedIn_ becomes true only through sign-in calls, which activate first.
    if (!signedIn_ || !KnownBoard(boardId)) {
        ToMain([done] {
            if (done) done(false);
        });
        return;
    }
    // Player and time are captured at the call, so a long queue or a later sign-out does not alter
    // the row.
    Post([this, score, boardId, player = playerName_, time = NowSeconds(), done](sqlite3* db) {
        bool ok = false;
        if (db) {
            Statement ins(db,
                          "INSERT INTO scores(board, time, player, score) VALUES(?1, ?2, ?3, ?4)");
            if (ins.ok()) {
                ins.Bind(1, boardId);
                ins.Bind(2, time);
                ins.Bind(3, player);
                ins.Bind(4, score);
                ok = ins.Step() == SQLITE_DONE;
            }
            if (!ok && !writeFailureSaid_) {
                // Once a run: a full disk fails every report after the first the same way.
                writeFailureSaid_ = true;
                // Read before the next statement is prepared, which would replace the connection's
                // error message.
                Log("boards: a score could not be kept (", sqlite3_errmsg(db), ")");
            }
            // Each board keeps its best rows only, so the file never grows without end.
            Statement trim(db,
                           "DELETE FROM scores WHERE board = ?1 AND rowid NOT IN ("
                           "  SELECT rowid FROM scores WHERE board = ?1"
                           "  ORDER BY score DESC, time LIMIT ?2)");
            // With room for three rows, scores 50, 40, 40 and 30 lose the 30; among equal scores
            // the latest goes first. The new row may itself be the one removed, and the report
            // still counts as kept. A failed trim is left to the next report.
            if (ok && trim.ok()) {
                trim.Bind(1, boardId);
                trim.Bind(2, std::int64_t{kRowsPerBoard});
                trim.Step();
            }
        }
        if (done) ToMain([done, ok] { done(ok); });
    });
}

// Needs no sign-in. An unknown board or a missing database still gets an answer, with no rows.
// SQLite takes a negative limit as no limit.
void LocalGameServices::ReadBoard(const std::string& boardId, int limit,
                                  std::function<void(std::vector<BoardEntry>)> done) {
    Activate();
    Post([this, boardId, limit, done](sqlite3* db) {
        std::vector<BoardEntry> rows;
        if (db && KnownBoard(boardId)) {
            Statement q(db,
                        "SELECT player, score, time FROM scores WHERE board = ?1"
                        " ORDER BY score DESC, time LIMIT ?2");
            if (q.ok()) {
                q.Bind(1, boardId);
                q.Bind(2, std::int64_t{limit});
                while (q.Step() == SQLITE_ROW) {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
                    rows.push_back({p ? p : "", sqlite3_column_int64(q.get(), 1),
                                    sqlite3_column_int64(q.get(), 2), std::string()});
                }
            }
        }
        ToMain([done, rows = std::move(rows)]() mutable {
            if (done) done(std::move(rows));
        });
    });
}

// Activates first so that the opening is queued ahead of any ReadBoard the screen asks for.
// showBoards runs inside this call, not through the dispatcher.
void LocalGameServices::ShowLeaderboardUI() {
    Activate();
    if (showBoards)
        showBoards();
    else
        Log("boards: no board screen to show");
}

// Decodes UTF-8 and counts code points, not bytes, against kMaxNameLength. Runs of blanks become
// one space and those at the ends vanish: "  Ann  Lee " gives "Ann Lee". Malformed text reached
// before the length limit rejects the whole name, as does having nothing left.
std::optional<std::string> LocalGameServices::CleanName(std::string_view raw) {
    std::string out;
    std::size_t chars = 0;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        // A continuation byte in the lead position has length 0, and a sequence cut off by the end
        // of the text is caught before its bytes are read.
        if (len == 0 || i + len > raw.size()) return std::nullopt;
        // Keeps the lead byte's payload bits; each continuation byte adds six. For C3 A9: 0xC3 &
        // 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(raw[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return std::nullopt;
        const std::string_view piece = raw.substr(i, len);
        i += len;
        if (cp == ' ' || cp == '\t' || cp == 0xA0 || cp == 0x3000) {
            // Only remembered here and written before the next visible character, so leading and
            // trailing blanks are not stored.
            pendingSpace = !out.empty();
            continue;
        }
        // Control characters and line separators are dropped without leaving a space: "A",
        // newline, "B" becomes "AB".
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029) continue;
        // Counts the waiting space together with the character, so a cut cannot leave a space at
        // the end: with a limit of 4, "Ann Lee" needs 3 + 1 + 1 = 5 at the "L" and stays "Ann".
        if (chars + (pendingSpace ? 1 : 0) + 1 > kMaxNameLength) break;
        if (pendingSpace) {
            out.push_back(' ');
            ++chars;
            pendingSpace = false;
        }
        out.append(piece);
        ++chars;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace engine
