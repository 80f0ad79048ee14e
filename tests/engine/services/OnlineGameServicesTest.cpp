/*
 * Runs OnlineGameServices against a fake board server on this machine, or against a port where
 * nothing listens, and checks how the local boards and the global ones work together. Signing in
 * creates or reuses a local player and then tries to register it with the server; the token that
 * comes back is kept in a file for the next start. Without a server the sign-in still succeeds and
 * only the global reads fail. The last test checks the reading of the token file alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/FileUtil.h"
#include "engine/services/OnlineGameServices.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/FakeBoardServer.h"

namespace {

using engine::GlobalBoard;
using engine::OnlineGameServices;
using engine::SignInStatus;
using nlohmann::json;
using testutil::FakeBoardServer;

// Each test gets its own folder, so the database and the token file start out absent. Services
// made in one test share both files, which is how a restart is played.
class Online : public ::testing::Test {
  protected:
    std::unique_ptr<OnlineGameServices> Make(const std::string& host) {
        auto s = std::make_unique<OnlineGameServices>(engine::OnlineGameServicesDef{
            .local = {.database = tmp / "boards.db",
                      .boards = {"best", "total"},
                      .signInFails = false,
                      .dispatcher = &dispatcher},
            .host = host,
            .tokenFile = tokenFile,
            .connectTimeoutMs = 500,
            .totalTimeoutMs = 1000,
        });
        s->askPlayerName = [this](OnlineGameServices::NameAnswer answer) { answer(typedName); };
        return s;
    }
    void Settle(OnlineGameServices& s) {
        // An answer on the main thread may start local work, which may lead to a request, which
        // answers on the main thread again. Each round moves such a chain on, with the queue
        // drained last to deliver what the two flushes produced.
        for (int i = 0; i < 10; ++i) {
            s.Flush();
            s.FlushNetwork();
            dispatcher.Drain();
        }
    }
    SignInStatus SignIn(OnlineGameServices& s) {
        SignInStatus result = SignInStatus::Canceled;
        s.Authenticate([&](SignInStatus st) {
            result = st;
            // The manual result overwrites the silent one, so the caller sees only how the sign-in
            // ended.
            if (st != SignInStatus::Success)
                s.ManuallyAuthenticate([&](SignInStatus m) { result = m; });
        });
        Settle(s);
        return result;
    }
    GlobalBoard Read(OnlineGameServices& s, const std::string& board = "best") {
        GlobalBoard b;
        b.rank = -1;
        s.ReadGlobalBoard(board, 5, [&](GlobalBoard r) { b = std::move(r); });
        Settle(s);
        return b;
    }

    testutil::TempFolder tmp;
    std::filesystem::path tokenFile = tmp / "services-player.json";
    engine::MainThreadDispatcher dispatcher;
    // Padding and a control character are there on purpose, to show that the server is sent the
    // cleaned name.
    std::optional<std::string> typedName = "  Ada\x01 ";
};

TEST_F(Online, SignInRegistersOnceKeepsTheTokenOwnerOnlyAndReadsTheGlobalBoard) {
    FakeBoardServer server;
    {
        auto s = Make(server.host());
        ASSERT_EQ(SignIn(*s), SignInStatus::Success);
        EXPECT_TRUE(s->online());
        EXPECT_EQ(s->playerId(), "41");
        EXPECT_EQ(server.lastName, "Ada");  // the name screen's name, cleaned

        const GlobalBoard b = Read(*s);
        ASSERT_TRUE(b.ok);
        ASSERT_EQ(b.rows.size(), 5u);
        // The board shows a longer name than the one registered, so the player's own row is to be
        // found by its id and not by its name.
        EXPECT_EQ(b.rows[1].player, "Ada#T1");
        EXPECT_EQ(b.rows[1].playerId, "41");
        EXPECT_EQ(b.rows[0].score, 900);
        EXPECT_EQ(b.rank, 1234);
        EXPECT_EQ(b.of, 56789);
    }
    struct stat st {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &st), 0);
    // The token stands for the player, so no other user of the machine may read the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto stored = OnlineGameServices::DecodeStoredPlayer(*engine::ReadWholeFile(tokenFile));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->token, "41.c0ffee41");

    // The next start reuses the player: no second registration.
    auto again = Make(server.host());
    ASSERT_EQ(SignIn(*again), SignInStatus::Success);
    EXPECT_EQ(again->playerId(), "41");
    // The count is still one after two sign-ins, so the second start used the stored token.
    EXPECT_EQ(server.registrations, 1);

    // A server that lost its players registers the player anew.
    server.ForgetPlayers();
    auto third = Make(server.host());
    // The stored token is now unknown to the server, yet the sign-in succeeds and ends with a new
    // id instead of an error.
    ASSERT_EQ(SignIn(*third), SignInStatus::Success);
    EXPECT_EQ(server.registrations, 2);
    EXPECT_EQ(third->playerId(), "42");
}

TEST_F(Online, WithNoServerTheLocalBoardsGoOnAndTheGlobalReadSaysSo) {
    // A closed local port: refused at once.
    auto s = Make("127.0.0.1:9");
    const auto start = std::chrono::steady_clock::now();
    // Success here means the local player only; online() tells whether the server took part.
    ASSERT_EQ(SignIn(*s), SignInStatus::Success);
    EXPECT_FALSE(s->online());
    // No registration went through, so there is no token to keep.
    EXPECT_FALSE(std::filesystem::exists(tokenFile));
    EXPECT_FALSE(Read(*s).ok);
    bool kept = false;
    s->ReportScore(77, "best", [&](bool ok) { kept = ok; });
    Settle(*s);
    EXPECT_TRUE(kept);
    std::vector<engine::BoardEntry> rows;
    s->ReadBoard("best", 5, [&](std::vector<engine::BoardEntry> r) { rows = std::move(r); });
    Settle(*s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 77);
    // The bound covers the sign-in, the global read and the local calls together, so a dead server
    // must not hold up the game.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(Online, AServerThatComesBackLaterIsAskedAgain) {
    int port = 0;
    {
        // Started only to obtain a free port number. It is gone at the end of the block, and the
        // service then finds nobody at that address.
        FakeBoardServer gone;
        port = gone.port();
    }
    auto s = Make("127.0.0.1:" + std::to_string(port));
    ASSERT_EQ(SignIn(*s), SignInStatus::Success);
    // Makes sure the service starts offline, so that being online later is the work of the Connect
    // call.
    ASSERT_FALSE(s->online());
    FakeBoardServer back(port);
    // The test means nothing if the second server ended up on another port.
    ASSERT_EQ(back.port(), port);
    s->Connect();
    Settle(*s);
    EXPECT_TRUE(s->online());
    EXPECT_EQ(back.registrations, 1);
    EXPECT_TRUE(Read(*s).ok);
}

TEST_F(Online, ABoardIdThatWouldChangeTheRouteIsNotAsked) {
    FakeBoardServer server;
    auto s = Make(server.host());
    ASSERT_EQ(SignIn(*s), SignInStatus::Success);
    // A slash, a question mark or a space in the id would alter the path or query of the request,
    // so such ids are refused even with a server running.
    for (const char* board : {"best/../players", "best?n=100", "", "best top"})
        EXPECT_FALSE(Read(*s, board).ok) << board;
}

TEST(StoredPlayer, OnlyAWellFormedFileIsReused) {
    using P = OnlineGameServices::StoredPlayer;
    // Shows first that a correct player survives encoding and decoding, so each refusal below is
    // due to the one field that was changed.
    const P good{"127.0.0.1:8090", "Ada", "41", "41.abc123"};
    ASSERT_TRUE(
        OnlineGameServices::DecodeStoredPlayer(OnlineGameServices::EncodeStoredPlayer(good)));
    // The token must start with the player's own id and a dot, followed by a secret with no line
    // breaks, since it is sent in a header.
    const std::vector<P> bad = {
        {"127.0.0.1:8090", "Ada", "41", "42.abc123"},       // another player's token
        {"127.0.0.1:8090", "Ada", "41", "41.abc\r\nX: y"},  // would add a header line
        {"127.0.0.1:8090", "Ada", "4x", "4x.abc"},          // not an id
        {"127.0.0.1:8090", "", "41", "41.abc"},             // no name
        {"127.0.0.1:8090", "Ada", "41", "41"},              // no secret
    };
    for (const P& p : bad)
        EXPECT_FALSE(
            OnlineGameServices::DecodeStoredPlayer(OnlineGameServices::EncodeStoredPlayer(p)))
            << p.token;
    // Text that is cut off and JSON that is not an object must both give an empty result rather
    // than an exception.
    EXPECT_FALSE(OnlineGameServices::DecodeStoredPlayer("{\"host\": "));
    EXPECT_FALSE(OnlineGameServices::DecodeStoredPlayer("[]"));
}

}  // namespace
