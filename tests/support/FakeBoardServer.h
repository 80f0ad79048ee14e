// A board server on 127.0.0.1 with the read and registration routes the game uses, for the
// tests of the game's side: every board with the same rows the server makes up, the player's
// rank on it, and registrations counted.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

namespace testutil {

/// A board server on 127.0.0.1 with the routes the game reads, and one board whose rows the
/// test sets; it counts registrations and can forget every player.
class FakeBoardServer {
  public:
    /// On `port` when one is given (a server coming back where it was), else on any free one.
    explicit FakeBoardServer(int port = 0) {
        server_.Post("/api/players", [this](const httplib::Request& req, httplib::Response& res) {
            const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex_);
            ++registrations;
            const std::int64_t id = 40 + registrations;
            known_ = id;
            lastName = body.value("name", "");
            res.status = 201;
            res.set_content(
                nlohmann::json{{"player_id", id},
                               {"name", lastName},
                               {"tag", "KQZT"},
                               {"token", std::to_string(id) + ".c0ffee" + std::to_string(id)}}
                    .dump(),
                "application/nlohmann::json");
        });
        server_.Get(
            R"(/api/players/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                if (std::stoll(req.matches[1]) != known_) {
                    res.status = 404;
                    res.set_content(R"({"error":"unknown_player"})", "application/nlohmann::json");
                    return;
                }
                res.set_content(R"({"player_id":1,"name":"x","tag":"KQZT"})",
                                "application/nlohmann::json");
            });
        // The second row is the player last registered (41 after the first registration).
        server_.Get(R"(/api/boards/([a-z_]+)/top)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        nlohmann::json rows = nlohmann::json::array();
                        const int n = std::stoi(req.get_param_value("n"));
                        std::int64_t player = 41;
                        {
                            std::lock_guard lock(mutex_);
                            if (known_ > 0) player = known_;
                        }
                        for (int i = 0; i < n; ++i)
                            rows.push_back({{"rank", i + 1},
                                            {"player_id", i == 1 ? player : 100 + i},
                                            {"name", i == 1 ? "Ada" : "P" + std::to_string(i)},
                                            {"tag", "T" + std::to_string(i)},
                                            {"score", 900 - i}});
                        res.set_content(nlohmann::json{{"rows", rows}, {"of", 56789}}.dump(),
                                        "application/nlohmann::json");
                    });
        server_.Get(R"(/api/boards/([a-z_]+)/players/(\d+))",
                    [](const httplib::Request& req, httplib::Response& res) {
                        res.set_content(nlohmann::json{{"player_id", std::stoll(req.matches[2])},
                                                       {"rank", 1234},
                                                       {"of", 56789},
                                                       {"score", 899},
                                                       {"rows", nlohmann::json::array()}}
                                            .dump(),
                                        "application/nlohmann::json");
                    });
        if (port > 0 && server_.bind_to_port("127.0.0.1", port))
            port_ = port;
        else
            port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeBoardServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    void ForgetPlayers() {
        std::lock_guard lock(mutex_);
        known_ = -1;
    }

    int registrations = 0;
    std::string lastName;

  private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::int64_t known_ = -1;
    int port_ = 0;
};

}  // namespace testutil
