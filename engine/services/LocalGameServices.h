// The desktop game services: a local player profile and score boards kept in one SQLite
// database in the data folder. The database is touched only by the service's own thread, so
// a report costs the main thread a queue push; results come back through the App's
// dispatcher.
//
// Two clocks, as with the simulated ad network. Free-running (a window): an answer goes to the
// dispatcher the moment the service's thread has it, and the frame never waits for the disk.
// Lockstep (headless): answers from the thread are held; when a frame starts, the main thread
// waits for every job asked before it and hands their answers over in the order asked, so the
// sign-in (and the name screen it may open) lands at a frame fixed by the run, however slow the
// disk or the machine, and a seeded run repeats to the byte.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/services/GameServices.h"

struct sqlite3;

namespace engine {

struct LocalGameServicesDef {
    /// The database file; empty: no boards (no data folder), sign-in fails.
    std::filesystem::path database;
    /// The boards that exist; reports to any other identifier are refused.
    std::vector<std::string> boards;
    /// Every sign-in fails (tests, and players who do not want the boards).
    bool signInFails = false;
    /// Where results are handed to the main thread.
    MainThreadDispatcher* dispatcher = nullptr;
    /// Answers at fixed frames (see above); needs a current App, whose hooks it uses.
    bool lockstep = false;
    /// Runs on the service's thread before each job; tests slow the thread down with it.
    std::function<void()> beforeJob{};
    /// The name a silent sign-in signs a new player in under (asked on the main thread, at
    /// the first sign-in that finds no player stored), so a first start reaches the boards
    /// without asking anything; the player may change it later (ManuallyAuthenticate).
    /// Unset: a silent sign-in with no player stored fails, and the interactive one asks.
    std::function<std::string()> firstName{};
};

/// One row of a board as the board screen shows it.
struct BoardEntry {
    std::string player;
    std::int64_t score = 0;
    /// Seconds since 1970 (UTC) when it was reported; 0 when not known (the board server).
    std::int64_t time = 0;
    /// The board server's player id; empty on the local boards.
    std::string playerId;
};

/// Main thread only, except that the database work runs on the service's own thread. The
/// database is opened (and, when damaged, moved aside as "<name>.unreadable" and started anew)
/// on that thread when Activate is called; one that cannot be used leaves the service without
/// boards, said in one log line. A read-only file shows its boards and keeps no new score,
/// said in one log line too (as is the first score a failed write loses).
class LocalGameServices : public GameServices {
  public:
    /// Names longer than this (in characters) are cut.
    static constexpr std::size_t kMaxNameLength = 20;
    /// Rows kept per board; the lowest scores go first.
    static constexpr int kRowsPerBoard = 200;

    explicit LocalGameServices(LocalGameServicesDef def);
    /// Finishes the queued database work, then closes the database.
    ~LocalGameServices() override;

    void Activate() override;
    /// Signs in the stored player; with none stored, makes one under `firstName` (when set
    /// and the database can keep it).
    void Authenticate(SignInCallback done) override;
    /// Asks the name (askPlayerName) and keeps it: signs a player in, or renames the one
    /// signed in. Declined, a signed-in player stays signed in under the old name.
    void ManuallyAuthenticate(SignInCallback done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportScore(std::int64_t score, const std::string& boardId, ReportCallback done) override;
    void ShowLeaderboardUI() override;

    /// How an interactive sign-in asks for the player's name: the game opens its name screen
    /// and answers with the name typed, or nullopt when the player declines. Unset: an
    /// interactive sign-in fails.
    using NameAnswer = std::function<void(std::optional<std::string>)>;
    std::function<void(NameAnswer)> askPlayerName;
    /// Opens the board screen; unset: ShowLeaderboardUI only logs.
    std::function<void()> showBoards;

    /// The best `limit` rows of a board, best first (ties: the earlier first); an empty list
    /// when the board is unknown or there are no boards.
    void ReadBoard(const std::string& boardId, int limit,
                   std::function<void(std::vector<BoardEntry>)> done);

    const std::vector<std::string>& boards() const { return def_.boards; }
    /// The signed-in player's name; empty while signed out.
    const std::string& playerName() const { return playerName_; }
    /// Forgets the player: signed out, the profile deleted (the scores stay).
    virtual void SignOut();
    /// Whether the database is usable. Meaningful once the open finished (see Flush).
    bool available() const;
    /// Waits until the service's thread has done every job queued so far (tests, benches).
    void Flush();

    /// A player name as stored: control characters dropped, spaces trimmed and collapsed,
    /// cut to kMaxNameLength characters (never inside a UTF-8 sequence); nullopt when nothing
    /// is left or the text is not UTF-8.
    static std::optional<std::string> CleanName(std::string_view raw);

  protected:
    /// Hands `action` to the main thread, where it runs only while this service lives.
    void ToMain(std::function<void()> action);
    const LocalGameServicesDef& localDef() const { return def_; }

  private:
    using Job = std::function<void(sqlite3*)>;
    void Post(Job job);
    void Loop();
    /// Lockstep: waits for the jobs asked so far and hands their answers to the dispatcher.
    void Release();
    void Open();
    bool KnownBoard(const std::string& id) const;

    LocalGameServicesDef def_;
    bool activated_ = false;
    bool signedIn_ = false;
    std::string playerName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    App* app_ = nullptr;  // lockstep only
    HookId releaseHook_ = 0;
    /// Lockstep: a job was posted since the last release.
    bool unreleased_ = false;

    // Shared with the service's thread.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    bool available_ = false;
    /// Lockstep: the thread's answers, in the order they were made, until the next release.
    std::vector<std::function<void()>> held_;
    sqlite3* db_ = nullptr;  // the service's thread only
    /// A lost score has been explained in the log (the service's thread only).
    bool writeFailureSaid_ = false;
    std::thread thread_;
};

}  // namespace engine
