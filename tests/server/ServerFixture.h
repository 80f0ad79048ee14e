// A real yorunge-server in the test process on 127.0.0.1 (a free port), its data in a
// temporary folder, re-running runs with the real game; and genuine runs recorded by the game.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/crypto/Base64.h"
#include "server/GameServer.h"
#include "server/Recording.h"
#include "server/Secrets.h"
#include "server/Tickets.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RecordedRun.h"

namespace servertest {

/// The key the test servers sign tickets with, so a test can sign its own for a chosen seed.
inline const std::string kKeyHex(64, 'a');

inline server::ServerDef TestDef(const std::filesystem::path& data) {
    server::ServerDef def;
    def.port = 0;
    def.dataDir = data;
    def.ticketKeyHex = kKeyHex;
    def.verifier.game = YORUNGE_BINARY;
    def.verifier.workers = 2;
    def.verifier.queue = 4;
    def.verifier.wallSeconds = 120;
    def.verifier.cpuSeconds = 60;
    return def;
}

class RunningServer {
  public:
    explicit RunningServer(server::ServerDef def) : server_(std::move(def)) {
        const std::string error = server_.Bind();
        EXPECT_EQ(error, "");
        thread_ = std::thread([this] { server_.Run(); });
    }
    ~RunningServer() {
        server_.Stop();
        thread_.join();
    }
    int port() const { return server_.port(); }
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", server_.port());
        c.set_read_timeout(180, 0);
        return c;
    }

  private:
    server::GameServer server_;
    std::thread thread_;
};

/// Rows in a table of the server's database, read by a connection of the test's own.
inline std::int64_t Rows(const std::filesystem::path& db, const std::string& table) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(c, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &s, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(c);
    return n;
}

struct Registered {
    std::int64_t id = 0;
    std::string token;
    httplib::Headers auth() const { return {{"Authorization", "Bearer " + token}}; }
};

inline Registered Register(httplib::Client& c, const std::string& name) {
    auto r = c.Post("/api/players", nlohmann::json{{"name", name}}.dump(), "application/json");
    EXPECT_TRUE(r);
    if (!r) return {};
    EXPECT_EQ(r->status, 201) << r->body;
    const auto j = nlohmann::json::parse(r->body);
    return {j["player_id"].get<std::int64_t>(), j["token"].get<std::string>()};
}

using testutil::RecordedRun;
using testutil::RecordRun;

inline std::string Encode(const std::string& text) {
    return engine::Base64Encode(server::DeflateRecording(text));
}

inline nlohmann::json RunBody(const std::string& ticket, std::uint64_t seed,
                              const RecordedRun& run) {
    return {{"ticket", ticket},
            {"seed", seed},
            {"build", server::GameServer::BuildId()},
            {"score", run.score},
            {"frames", run.frames},
            {"width", 450},
            {"height", 800},
            {"recording", Encode(run.recording)}};
}

}  // namespace servertest
