/*
 * Runs LocalGameServices against a real SQLite file in a temp folder and checks sign-in, score
 * reports, board reads, and what happens when the file is damaged, locked, read-only or a
 * directory. The service works on its own thread and answers through a dispatcher that the fixture
 * drains by hand, so a test sees an answer only after Settle. Tests that need earlier state on
 * disk close the first service, by an inner block or a reset, before they alter or reopen the
 * file. Two tests fork a child process, one to hold a write lock and one to run without superuser
 * rights.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/services/LocalGameServices.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::BoardEntry;
using engine::LocalGameServices;
using engine::SignInStatus;

constexpr const char* kBest = "best";
constexpr const char* kTotal = "total";

/// A service on a database in a temp folder, with the main thread's queue drained by hand.
class Boards : public ::testing::Test {
  protected:
    // Each call opens a new service on the same path, which is how the tests play a restart of the
    // game. The service keeps pointers to the fixture's dispatcher and to the fixture itself, so
    // it must be destroyed before them; as a local of the test body it is.
    std::unique_ptr<LocalGameServices> Make(bool signInFails = false,
                                            std::function<std::string()> firstName = {}) {
        auto s = std::make_unique<LocalGameServices>(
            engine::LocalGameServicesDef{.database = db,
                                         .boards = {kBest, kTotal},
                                         .signInFails = signInFails,
                                         .dispatcher = &dispatcher,
                                         .firstName = std::move(firstName)});
        // The name screen: answers with the name the test set, or declines.
        s->askPlayerName = [this](LocalGameServices::NameAnswer answer) {
            // Counted in the fixture, not per service, so a test can prove that a restart did not
            // open the screen again.
            ++asked;
            answer(typedName);
        };
        return s;
    }
    /// Runs the service's thread and the main thread's queue until both are idle.
    void Settle(LocalGameServices& s) {
        // One round is not enough: an answer delivered by Drain may ask for more work, as SignIn
        // does when the silent attempt fails, and that work needs another Flush and Drain. Ten
        // rounds leave room for such chains.
        for (int i = 0; i < 10; ++i) {
            s.Flush();
            dispatcher.Drain();
        }
    }
    // Plays the game's usual start: the silent attempt first, then the name screen only if that
    // did not succeed. The result is the manual one whenever the silent one failed, so a test that
    // cares about the silent status alone must call Authenticate itself.
    SignInStatus SignIn(LocalGameServices& s) {
        SignInStatus silent = SignInStatus::Canceled, manual = SignInStatus::Canceled;
        s.Authenticate([&](SignInStatus st) {
            silent = st;
            if (st != SignInStatus::Success)
                s.ManuallyAuthenticate([&](SignInStatus m) { manual = m; });
        });
        // The callbacks write to locals of this function by reference, so they have to run before
        // it returns.
        Settle(s);
        return silent == SignInStatus::Success ? silent : manual;
    }
    // Returns whether the service said the score was kept. A separate flag tells a refusal from a
    // callback that never came, since both would leave ok false.
    bool Report(LocalGameServices& s, std::int64_t score, const char* board = kBest) {
        bool ok = false;
        bool called = false;
        s.ReportScore(score, board, [&](bool r) {
            ok = r;
            called = true;
        });
        Settle(s);
        EXPECT_TRUE(called);
        return ok;
    }
    std::vector<BoardEntry> Read(LocalGameServices& s, const char* board = kBest) {
        std::vector<BoardEntry> rows;
        // Asks for at most 50 rows; a test that needs to see more has to call ReadBoard directly.
        s.ReadBoard(board, 50, [&](std::vector<BoardEntry> r) { rows = std::move(r); });
        Settle(s);
        return rows;
    }

    testutil::TempFolder tmp;
    // Has to be declared after tmp, whose path it is built from. Members are destroyed in reverse
    // order, so the folder goes last.
    std::filesystem::path db = tmp / "boards.db";
    engine::MainThreadDispatcher dispatcher;
    std::optional<std::string> typedName = "Ada";
    int asked = 0;
};

TEST_F(Boards, ScoresOfASignedInPlayerAreKeptBestFirstAndOutliveTheService) {
    {
        auto s = Make();
        s->Activate();
        // Activate alone signs nobody in.
        EXPECT_FALSE(s->IsAuthenticated());
        EXPECT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s->playerName(), "Ada");
        EXPECT_TRUE(Report(*s, 40));
        // Five billion is above the 32-bit limit of about 4.29 billion, so a score narrowed on its
        // way to the database or back would come out different.
        EXPECT_TRUE(Report(*s, 5'000'000'000LL));  // 64-bit scores
        EXPECT_TRUE(Report(*s, 7, kTotal));
    }
    // A new service on the same file: signed in silently, without asking again.
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    EXPECT_EQ(asked, 1);
    // The 40 was reported first but is expected second, so the order comes from the score and not
    // from the time of the report. The 7 went to the other board and must not show up here.
    const auto best = Read(*s);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].score, 5'000'000'000LL);
    EXPECT_EQ(best[1].score, 40);
    EXPECT_EQ(best[0].player, "Ada");
    // A lower bound is enough to rule out a time left at zero or counted from the start of the
    // program.
    EXPECT_GT(best[0].time, 1'600'000'000);
    ASSERT_EQ(Read(*s, kTotal).size(), 1u);
}

TEST_F(Boards, ReportsOfASignedOutPlayerOrToAnUnknownBoardAreRefusedAndNotKept) {
    auto s = Make();
    s->Activate();
    // The service is active but has no player yet, so the report must be turned down at once
    // rather than held until a sign-in.
    EXPECT_FALSE(Report(*s, 99));
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    EXPECT_TRUE(Read(*s).empty()) << "a score reported while signed out came back later";
    EXPECT_FALSE(Report(*s, 12, "no-such-board"));
    s->SignOut();
    // Signing out must take effect for the next report, even though the same service accepted this
    // player a moment ago.
    EXPECT_FALSE(Report(*s, 13));
    EXPECT_TRUE(Read(*s).empty());
}

TEST_F(Boards, DecliningOrTheOffSettingFailsTheSignIn) {
    typedName = std::nullopt;
    auto s = Make();
    // Canceled is also what SignIn returns if no manual answer comes, so the count of one at the
    // end is what shows that the screen was really opened here.
    EXPECT_EQ(SignIn(*s), SignInStatus::Canceled);
    EXPECT_FALSE(s->IsAuthenticated());
    s.reset();
    // With a valid name ready, only the off setting can be the reason the second sign-in fails.
    typedName = "Ada";
    auto off = Make(/*signInFails=*/true);
    EXPECT_EQ(SignIn(*off), SignInStatus::Failed);
    EXPECT_EQ(asked, 1) << "the off setting still opened the name screen";
}

// A first start signs in silently under the name the game makes, asks nothing, and keeps it;
// renaming later goes through the name screen, and declining keeps the player signed in.
TEST_F(Boards, AFirstSilentSignInMakesThePlayerUnderTheGivenNameAndARenameKeepsTheScores) {
    // Counts calls of the name maker over all three services of this test.
    int made = 0;
    auto first = [&made] {
        ++made;
        // The spaces around the name are there to be trimmed; the expected stored name has none.
        return std::string("  Player 2471 ");
    };
    {
        auto s = Make(false, first);
        EXPECT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_EQ(asked, 0) << "the name screen opened on a first start";
        EXPECT_EQ(s->playerName(), "Player 2471") << "made names are cleaned as typed ones";
        EXPECT_TRUE(Report(*s, 30));
    }
    auto s = Make(false, first);
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    EXPECT_EQ(s->playerName(), "Player 2471") << "the next start keeps the made name";

    typedName = std::nullopt;
    // Starts as Success so that the Canceled expected below can only come from the callback.
    SignInStatus renamed = SignInStatus::Success;
    s->ManuallyAuthenticate([&](SignInStatus st) { renamed = st; });
    Settle(*s);
    EXPECT_EQ(renamed, SignInStatus::Canceled);
    EXPECT_TRUE(s->IsAuthenticated()) << "declining a rename signed the player out";
    EXPECT_EQ(s->playerName(), "Player 2471");

    typedName = "Ada";
    s->ManuallyAuthenticate([&](SignInStatus st) { renamed = st; });
    Settle(*s);
    EXPECT_EQ(renamed, SignInStatus::Success);
    EXPECT_EQ(s->playerName(), "Ada");
    EXPECT_TRUE(Report(*s, 31));
    // The 31 was made as Ada and the 30 before the rename, so best first puts the new name above
    // the old one.
    const auto rows = Read(*s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "Ada");
    EXPECT_EQ(rows[1].player, "Player 2471") << "scores keep the name they were made under";
    s.reset();
    auto again = Make(false, first);
    EXPECT_EQ(SignIn(*again), SignInStatus::Success);
    EXPECT_EQ(again->playerName(), "Ada");
    // Three services signed in, and each called the maker once. The last two calls returned a name
    // that was dropped because a player was already stored.
    EXPECT_EQ(made, 3) << "asked once a sign-in, never used over a stored player";
}

// Without a database nothing can keep the made name: the silent sign-in fails as before, and
// the interactive one is the fallback.
TEST_F(Boards, AMadeNameThatCannotBeKeptFailsTheSilentSignIn) {
    // Must happen before Make, which hands the path to the service.
    db.clear();
    auto s = Make(false, [] { return std::string("Player 1000"); });
    s->Activate();
    SignInStatus silent = SignInStatus::Success;
    // Calls Authenticate directly because SignIn would go on to the name screen and report that
    // result instead.
    s->Authenticate([&](SignInStatus st) { silent = st; });
    Settle(*s);
    EXPECT_EQ(silent, SignInStatus::Failed);
    EXPECT_FALSE(s->IsAuthenticated());
}

// Headless, each answer comes in the frame after it was asked for, in the order asked, however
// long the service's thread takes (a frame here is far shorter than the slow thread's jobs).
TEST(BoardsLockstep, AnswersComeTheFrameAfterTheAskInTheAskedOrderWhateverTheThreadsSpeed) {
    // The same expected frames are checked with no delay and with 60 ms of sleep before each job,
    // so timing that leaks from the thread into the answers shows up as a different frame number.
    for (const int delayMs : {0, 60}) {
        SCOPED_TRACE(delayMs);
        testutil::TempFolder tmp;
        // Declared before the service, so it is destroyed after it.
        engine::App app(engine::AppOptions{.headless = true});
        LocalGameServices s(engine::LocalGameServicesDef{
            .database = tmp / "boards.db",
            .boards = {kBest},
            .lockstep = true,
            .beforeJob = [delayMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            }});
        s.askPlayerName = [](LocalGameServices::NameAnswer answer) { answer("Ada"); };
        std::vector<std::pair<std::string, std::uint64_t>> answers;
        // Stamps an answer with the frame in which its callback runs, which is what the expected
        // list compares.
        auto note = [&](std::string what) { answers.emplace_back(what, app.time().frameCount); };
        // Silent sign-in fails (no name yet): the name screen, the name stored, then a report and
        // a read asked in the same frame as each other.
        s.Authenticate([&](SignInStatus st) {
            note("silent");
            // A failed ASSERT inside a lambda leaves only the lambda. The test goes on and then
            // also fails on the missing answers.
            ASSERT_EQ(st, SignInStatus::Failed);
            s.ManuallyAuthenticate([&](SignInStatus m) {
                note("named");
                ASSERT_EQ(m, SignInStatus::Success);
                s.ReportScore(42, kBest, [&](bool ok) { note(ok ? "kept" : "refused"); });
                s.ReadBoard(kBest, 10, [&](std::vector<BoardEntry> rows) {
                    note("read " + std::to_string(rows.size()));
                });
            });
        });
        // The last answer is due in frame 4; the extra frames would expose one that comes late or
        // twice.
        for (int i = 0; i < 12; ++i) app.RunFrame();
        // Asked before the first frame, the silent attempt answers in frame 1. The manual one
        // asked there takes two frames, so it answers in 3. The report and the read both start in
        // 3 and answer in 4, and "read 1" shows that the read already sees the reported row.
        const std::vector<std::pair<std::string, std::uint64_t>> expected = {
            {"silent", 1}, {"named", 3}, {"kept", 4}, {"read 1", 4}};
        EXPECT_EQ(answers, expected);
    }
}

TEST_F(Boards, ANameIsStoredAsTextNeverAsSql) {
    typedName = "x'); DROP TABLE scores; --";
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    // The name is cut to 20 characters, which ends it after "scor". The quote and the semicolon
    // stay, since cleaning is not what protects the table.
    EXPECT_EQ(s->playerName(), "x'); DROP TABLE scor");
    EXPECT_TRUE(Report(*s, 3));
    // A read that still finds the row proves that the scores table survived both storing the
    // player and storing the score.
    ASSERT_EQ(Read(*s).size(), 1u);
    EXPECT_EQ(Read(*s)[0].player, "x'); DROP TABLE scor");
}

TEST(BoardNames, AreCleanedAndCut) {
    // Runs of blanks become one space and the ends are trimmed, while control characters inside a
    // word vanish without leaving a space. The control-character literal is written in two pieces
    // because the hex escape would otherwise take the following c as another digit.
    const struct {
        std::string raw;
        // Holds nullopt where no usable name is left. Malformed UTF-8 refuses the whole name
        // instead of being repaired.
        std::optional<std::string> stored;
    } cases[] = {
        {"Ada", "Ada"},
        {"  Ada \t  Lovelace  ", "Ada Lovelace"},
        {"a\nb\x01"
         "c\x7f",
         "abc"},
        {"Çağrı Öztürk İşlek Üç", "Çağrı Öztürk İşlek Ü"},  // 20 letters, none split
        {"ğğğğğğğğğğğğğğğğğğğğğğğğ", "ğğğğğğğğğğğğğğğğğğğğ"},
        {"", std::nullopt},
        {"   \n ", std::nullopt},
        {"bad\xC3", std::nullopt},       // cut-off sequence
        {"\xC0\xAF", std::nullopt},      // overlong
        {"\xED\xA0\x80", std::nullopt},  // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(LocalGameServices::CleanName(c.raw), c.stored) << c.raw;
}

TEST_F(Boards, EachBoardKeepsItsBestRowsOnly) {
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    // Goes five over the limit with rising scores, so each report past the limit has to push out
    // the lowest row. The null callback is allowed: the score is still kept.
    for (int i = 1; i <= LocalGameServices::kRowsPerBoard + 5; ++i)
        s->ReportScore(i, kBest, nullptr);
    Settle(*s);
    std::vector<BoardEntry> rows;
    // Asks for far more than Read does, so that the length of the result is set by what is stored
    // and not by the request.
    s->ReadBoard(kBest, 1000, [&](std::vector<BoardEntry> r) { rows = std::move(r); });
    Settle(*s);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LocalGameServices::kRowsPerBoard));
    // With N rows kept out of scores 1 to N + 5, the scores 1 to 5 are dropped and 6 is the lowest
    // left.
    EXPECT_EQ(rows.back().score, 6);
}

TEST_F(Boards, ADamagedDatabaseIsKeptAsideAndNewBoardsWork) {
    const std::string garbage(4096, '\x5a');
    // The stream is a temporary, so the bytes are written and the file closed before the service
    // opens it.
    std::ofstream(db, std::ios::binary) << garbage;
    // Has to exist before the service does, or the messages from opening the database would be
    // missed.
    engine::LogCapture log;
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    EXPECT_TRUE(s->available());
    EXPECT_TRUE(Report(*s, 21));
    EXPECT_EQ(Read(*s).size(), 1u);
    const auto kept = tmp / "boards.db.unreadable";
    EXPECT_EQ(engine::ReadWholeFile(kept), garbage) << "the damaged file was not kept as it was";
    EXPECT_TRUE(log.Contains("boards: boards.db could not be read"));
    EXPECT_TRUE(log.Contains("kept as boards.db.unreadable"));

    // A second damaged file is kept beside the first, never over it.
    s.reset();
    std::ofstream(db, std::ios::binary | std::ios::trunc) << "not a database either, but longer";
    // Side files left by the previous database would not belong to the new contents. Removing one
    // that does not exist is no error.
    std::filesystem::remove(tmp / "boards.db-wal");
    std::filesystem::remove(tmp / "boards.db-shm");
    auto again = Make();
    again->Activate();
    Settle(*again);
    EXPECT_TRUE(again->available());
    EXPECT_EQ(engine::ReadWholeFile(kept), garbage);
    // The first free name is taken by the earlier file, so this one gets a number.
    EXPECT_EQ(engine::ReadWholeFile(tmp / "boards.db.unreadable.2"),
              "not a database either, but longer");
}

TEST_F(Boards, ADirectoryInItsPlaceLeavesTheGameWithoutBoards) {
    std::filesystem::create_directory(db);
    // A file inside makes it visible if the service were to clear or replace the directory.
    std::ofstream(db / "inside") << "keep me";
    engine::LogCapture log;
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Failed);
    EXPECT_FALSE(s->available());
    EXPECT_FALSE(Report(*s, 5));
    EXPECT_TRUE(Read(*s).empty());
    EXPECT_TRUE(log.Contains("boards: boards.db is not a file; playing without boards"));
    EXPECT_EQ(engine::ReadWholeFile(db / "inside"), "keep me");
}

TEST_F(Boards, AWriteLockHeldByAnotherProcessLeavesTheGameWithoutBoards) {
    {
        // Creates the table and one row, then closes the service before the fork, because an
        // SQLite connection must not be carried into a child process.
        auto s = Make();
        EXPECT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_TRUE(Report(*s, 77));
    }
    // Two pipes put the processes in step: the child says on the first that it holds the lock, and
    // waits on the second until the parent has finished its checks.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* other = nullptr;
        char c = 0;
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The inserted
        // row is never committed, so it must not appear on the board later.
        const bool held = sqlite3_open(db.c_str(), &other) == SQLITE_OK &&
                          sqlite3_exec(other,
                                       "BEGIN IMMEDIATE; INSERT INTO scores VALUES"
                                       "('best', 0, 'other', 1)",
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
        c = held ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        // Ends the child without running destructors or the rest of the test program, which belong
        // to the parent. Its lock goes with it.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has tried to take the lock, so the service below cannot open the file
    // too early.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    engine::LogCapture log;
    {
        auto s = Make();
        s->Activate();
        Settle(*s);
        EXPECT_FALSE(s->available());
        EXPECT_TRUE(
            log.Contains("boards: boards.db is locked by another program; playing "
                         "without boards"));
    }
    (void)!write(release[1], &c, 1);
    int status = 0;
    // Waiting for the child to end makes sure the lock is gone before the file is opened again.
    waitpid(child, &status, 0);
    // Once the other program lets go, the boards are there as they were.
    auto s = Make();
    EXPECT_EQ(SignIn(*s), SignInStatus::Success);
    ASSERT_EQ(Read(*s).size(), 1u);
    EXPECT_EQ(Read(*s)[0].score, 77);
    // A locked file must not be mistaken for a damaged one and moved away.
    EXPECT_FALSE(std::filesystem::exists(tmp / "boards.db.unreadable"));
}

TEST_F(Boards, AFileThatFailsItsIntegrityCheckIsKeptAsideAndItsConnectionClosed) {
    {
        auto s = Make();
        EXPECT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_TRUE(Report(*s, 9));
    }
    // A valid file whose freelist count is wrong: it opens, and only the check finds it.
    std::string bytes = *engine::ReadWholeFile(db);
    ASSERT_GT(bytes.size(), 40u);
    // Sets the low byte of the big-endian count, so the header claims five free pages that the
    // file does not have.
    bytes[39] = 5;
    std::ofstream(db, std::ios::binary | std::ios::trunc) << bytes;
    // The figure covers the whole process, so it is taken while no service is open and compared
    // again after the next one is destroyed.
    const sqlite3_int64 before = sqlite3_memory_used();
    engine::LogCapture log;
    {
        auto s = Make();
        s->Activate();
        Settle(*s);
        EXPECT_TRUE(s->available());
        EXPECT_TRUE(log.Contains("integrity check failed")) << log.Text();
        // The copy must match byte for byte, so nothing may be written to the file before the
        // check has condemned it.
        EXPECT_EQ(engine::ReadWholeFile(tmp / "boards.db.unreadable"), bytes);
    }
    // Everything SQLite held for both connections is given back (a refused close kept one).
    EXPECT_EQ(sqlite3_memory_used(), before);
}

TEST_F(Boards, AReadOnlyFileShowsItsBoardsAndSaysOnceThatNoScoreIsKept) {
    {
        auto s = Make();
        EXPECT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_TRUE(Report(*s, 31));
    }
    // The scores must all be in the main file, because only that file is made read-only below.
    ASSERT_FALSE(std::filesystem::exists(tmp / "boards.db-wal")) << "not checkpointed";
    std::filesystem::permissions(db, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
    // Opens the folder to everyone, so that another user can reach the file and the file's own
    // mode is what stops the writes.
    std::filesystem::permissions(tmp.path(), std::filesystem::perms::all);
    // Write protection binds no superuser: the service then runs as nobody, in a child.
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Collects problems as text because an EXPECT that fails in the child would not reach the
        // parent's test result.
        std::string failed;
        // The group has to be changed first: once the user is no longer root, the process may not
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) failed = "setuid; ";
        {
            // The inner block destroys the service and the capture before _exit, which would skip
            // their destructors.
            engine::LogCapture log;
            auto s = Make();
            if (SignIn(*s) != SignInStatus::Success) failed += "no silent sign-in; ";
            if (Report(*s, 50)) failed += "a score was reported kept; ";
            if (Report(*s, 60)) failed += "a second score was reported kept; ";
            const auto rows = Read(*s);
            if (rows.size() != 1 || rows[0].score != 31) failed += "the board is not shown; ";
            const std::string text = log.Text();
            const std::string line = "boards.db is read-only";
            const std::size_t at = text.find(line);
            // Two scores were refused, yet the message may appear once only; searching again from
            // just past the first match finds a repeat.
            if (at == std::string::npos || text.find(line, at + 1) != std::string::npos ||
                text.find("could not be kept") != std::string::npos)
                failed += "not said in one line: " + text;
        }
        (void)!write(result[1], failed.data(), failed.size());
        _exit(0);
    }
    // While the parent holds its own copy of the write end, the read loop below would never see
    // the end of the data.
    close(result[1]);
    std::string failed;
    char buffer[512];
    for (ssize_t n; (n = read(result[0], buffer, sizeof buffer)) > 0;) failed.append(buffer, n);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed would also send no text, so the exit status is checked as well as the
    // empty report.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failed, "");
}

}  // namespace
