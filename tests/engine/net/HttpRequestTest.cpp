/*
 * Checks HTTP requests against a real server on the loopback address. Each test starts an
 * EchoServer, builds a request with Post, changes it where needed, and reads the response. The
 * echo path returns what arrived, so the test sees the request from the server's side, while the
 * refuse path answers with an error status and a body.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpGet.h"

namespace {

/// Echoes a POST's method, content type, authorization and body; refuses with a body of its own.
class EchoServer {
  public:
    // The port is known once the bind returns, and listening blocks, so it gets its own thread.
    // Waiting for is_running means a test can connect as soon as the constructor is done.
    EchoServer() {
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("Authorization") + "|" + req.body,
                            "text/plain");
        });
        server_.Post("/refuse", [](const httplib::Request&, httplib::Response& res) {
            res.status = 422;
            res.set_content(R"({"error":"score_mismatch"})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop has to come first: it makes the listening call return, and join would otherwise wait
    // forever.
    ~EchoServer() {
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A valid request that the tests vary. It sets no content type, yet the echo test expects
// application/json to arrive.
engine::HttpGetDef Post(const std::string& host, const std::string& path) {
    engine::HttpGetDef def;
    def.host = host;
    def.path = path;
    def.method = "POST";
    def.body = R"({"name":"Ada"})";
    def.headers = {"Authorization: Bearer 1.abc"};
    def.connectTimeoutMs = 1000;
    def.totalTimeoutMs = 2000;
    return def;
}

TEST(HttpRequest, APostCarriesItsJsonBodyAndHeaders) {
    EchoServer server;
    const engine::HttpResponse r = engine::HttpRequest(Post(server.host(), "/echo"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, R"(application/json|Bearer 1.abc|{"name":"Ada"})");

    // Through the worker thread too.
    engine::HttpGet get(Post(server.host(), "/echo"));
    while (!get.done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(get.response().body, r.body);
}

TEST(HttpRequest, ARefusalIsNotOkButKeepsItsReason) {
    EchoServer server;
    const engine::HttpResponse r = engine::HttpRequest(Post(server.host(), "/refuse"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.error, "status 422");
    EXPECT_EQ(r.body, R"({"error":"score_mismatch"})");
}

TEST(HttpRequest, WhatCouldChangeTheRequestIsRefusedUnsent) {
    // The server is up and would answer /echo, so a status of 0 does not come from a missing
    // server.
    EchoServer server;
    struct Case {
        const char* what;
        engine::HttpGetDef def;
    };
    std::vector<Case> cases;
    cases.push_back({"header with a line break", Post(server.host(), "/echo")});
    // The value has a proper name and colon, which leaves the line break as the reason to refuse
    // it.
    cases.back().def.headers = {"X: a\r\nAuthorization: Bearer other"};
    cases.push_back({"header without a colon", Post(server.host(), "/echo")});
    cases.back().def.headers = {"Authorization"};
    cases.push_back({"path with a space", Post(server.host(), "/echo x")});
    cases.push_back({"path with a line break", Post(server.host(), "/echo\r\nHost: x")});
    cases.push_back({"another method", Post(server.host(), "/echo")});
    cases.back().def.method = "DELETE";
    cases.push_back({"host with a path", Post(server.host() + "/x", "/echo")});
    for (const Case& c : cases) {
        const engine::HttpResponse r = engine::HttpRequest(c.def);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.status, 0) << c.what;
    }
}

}  // namespace
