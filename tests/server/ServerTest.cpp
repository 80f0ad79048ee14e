/*
 * Sends HTTP requests to a server running inside the test process and checks statuses, JSON
 * answers, metrics and stored rows. Each test starts a RunningServer on the fixture's temporary
 * folder and talks to it through an httplib client. The tests on refusals and names also count
 * rows in the database file through a separate connection, so they see what was really stored and
 * not just what was answered.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "game/rewards/WorldTimeAPI.h"
#include "tests/server/ServerFixture.h"

namespace {

using nlohmann::json;
using servertest::RunningServer;

// gtest builds a new fixture for each test, so each begins with an empty folder. The server is a
// local of the test body and is therefore stopped before tmp is destroyed.
class ServerTest : public ::testing::Test {
  protected:
    testutil::TempFolder tmp;
    std::filesystem::path db() const { return tmp / "data" / "server.db"; }
};

// The time answer is read by the game's own clock parser as the server's UTC wall time, and
// health and metrics answer in their formats.
TEST_F(ServerTest, AnswersTimeHealthAndMetrics) {
    RunningServer srv(servertest::TestDef(tmp / "data"));
    auto c = srv.Client();
    // Taken before the request, so the server's time may be a little later; the checks below allow
    // 5 seconds.
    const std::time_t before = std::time(nullptr);
    auto r = c.Get("/api/ip");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    const json j = json::parse(r->body);
    const std::string text = j["datetime"];
    // The sample only supplies the length, 32. Date, time and six decimals fill the first 26
    // characters, which is why the offset is read from position 26.
    EXPECT_EQ(text.size(), std::string("2027-01-04T13:45:13.123456+00:00").size()) << text;
    EXPECT_EQ(text.substr(26), "+00:00");
    const auto parsed = Kivra::WorldTimeAPI::ParseDateTime(text);
    ASSERT_TRUE(parsed) << text;
    std::tm utc{};
    // gmtime_r counts years from 1900 and months from 0, hence the additions below.
    gmtime_r(&before, &utc);
    const auto expected = Kivra::DateTime::FromCivil(
        utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    EXPECT_NEAR(parsed->SecondsSince(*expected), 0, 5);
    EXPECT_NEAR(j["unixtime"].get<double>(), static_cast<double>(before), 5);

    r = c.Get("/healthz");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(json::parse(r->body)["build"], server::GameServer::BuildId());
    // Only an answer is required here; the statuses are checked through the metrics. The unknown
    // path has to be counted as "other" with 404, the broken JSON as 400.
    EXPECT_TRUE(c.Get("/no/such/route"));
    EXPECT_TRUE(c.Post("/api/players", "{", "application/json"));

    r = c.Get("/metrics");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/plain; version=0.0.4");
    // The counts are exact, so another request to one of these routes earlier in the test would
    // break them. The newline at the end keeps a 1 from matching 10 or more. The lines with 0 must
    // be there before any run was verified.
    for (const char* line : {
             "yorunge_http_requests_total{route=\"/api/ip\",status=\"200\"} 1\n",
             "yorunge_http_requests_total{route=\"/healthz\",status=\"200\"} 1\n",
             "yorunge_http_requests_total{route=\"other\",status=\"404\"} 1\n",
             "yorunge_http_requests_total{route=\"/api/players\",status=\"400\"} 1\n",
             "yorunge_http_request_duration_seconds_bucket{route=\"/api/ip\",le=\"+Inf\"} 1\n",
             "yorunge_http_request_duration_seconds_count{route=\"/healthz\"} 1\n",
             "yorunge_rejections_total{reason=\"malformed_json\"} 1\n",
             "yorunge_verifications_total{result=\"accepted\"} 0\n",
             "yorunge_verify_queue{state=\"waiting\"} 0\n",
         })
        EXPECT_NE(r->body.find(line), std::string::npos) << line << r->body;
}

// Every bad request is answered with its own status and reason, and none leaves a row behind.
TEST_F(ServerTest, RefusesBadInputAndStoresNothing) {
    auto def = servertest::TestDef(tmp / "data");
    // Small enough for the name of 5000 letters to exceed it, while the other bodies stay below.
    def.maxBodyBytes = 4096;
    RunningServer srv(def);
    auto c = srv.Client();
    const auto me = servertest::Register(c, "me");
    // A token is the player's id, a dot and a secret. This one pairs a real id with a wrong
    // secret.
    const std::string wrongSecret = "Bearer " + std::to_string(me.id) + "." + std::string(64, '0');
    struct Case {
        const char* what;
        const char* path;
        std::string body;
        httplib::Headers headers;
        int status;
        const char* error;
    };
    // The row for player 999 borrows a genuine secret, so only the id is wrong. Runs with a
    // missing or wrong token send "{}" and must still get 401, so the token is judged before the
    // fields. The negative score and the huge screen come with every other field filled in,
    // leaving one bad value each.
    const Case cases[] = {
        {"malformed JSON", "/api/players", "{\"name\": ", {}, 400, "malformed_json"},
        {"not an object", "/api/players", "[\"name\"]", {}, 400, "malformed_json"},
        {"nested too deep",
         "/api/players",
         std::string(20, '[') + std::string(20, ']'),
         {},
         400,
         "malformed_json"},
        {"body over the cap",
         "/api/players",
         "{\"name\": \"" + std::string(5000, 'a') + "\"}",
         {},
         413,
         "body_too_large"},
        {"compressed body",
         "/api/players",
         "{\"name\": \"a\"}",
         {{"Content-Encoding", "gzip"}},
         415,
         "compressed_body"},
        {"no name", "/api/players", "{}", {}, 400, "bad_name"},
        {"name not a string", "/api/players", "{\"name\": 7}", {}, 400, "bad_name"},
        {"only control characters",
         "/api/players",
         "{\"name\": \"\\u0001\\u0007\\n\\u007f\"}",
         {},
         400,
         "bad_name"},
        {"only spaces", "/api/players", "{\"name\": \"   \\t \"}", {}, 400, "bad_name"},
        {"ticket without a token", "/api/tickets", "", {}, 401, "missing_token"},
        {"ticket with a wrong secret",
         "/api/tickets",
         "",
         {{"Authorization", wrongSecret}},
         401,
         "bad_token"},
        {"ticket for no such player",
         "/api/tickets",
         "",
         {{"Authorization", "Bearer 999." + me.token.substr(me.token.find('.') + 1)}},
         401,
         "bad_token"},
        {"token without an id",
         "/api/tickets",
         "",
         {{"Authorization", "Bearer " + me.token.substr(me.token.find('.') + 1)}},
         401,
         "bad_token"},
        {"not a bearer token",
         "/api/tickets",
         "",
         {{"Authorization", "Basic " + me.token}},
         401,
         "bad_token"},
        {"run without a token", "/api/runs", "{}", {}, 401, "missing_token"},
        {"run with a wrong secret",
         "/api/runs",
         "{}",
         {{"Authorization", wrongSecret}},
         401,
         "bad_token"},
        {"run with missing fields", "/api/runs", "{\"ticket\": \"x\"}", me.auth(), 400,
         "bad_field"},
        {"run with a negative score", "/api/runs",
         json{{"ticket", "t"},
              {"build", "b"},
              {"recording", "r"},
              {"seed", 1},
              {"score", -1},
              {"frames", 10},
              {"width", 450},
              {"height", 800}}
             .dump(),
         me.auth(), 400, "bad_field"},
        {"run of a huge screen", "/api/runs",
         json{{"ticket", "t"},
              {"build", "b"},
              {"recording", "r"},
              {"seed", 1},
              {"score", 1},
              {"frames", 10},
              {"width", 100000},
              {"height", 800}}
             .dump(),
         me.auth(), 400, "bad_field"},
        {"run with malformed JSON", "/api/runs", "{\"ticket\"", me.auth(), 400, "malformed_json"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto r = c.Post(k.path, k.headers, k.body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status) << r->body;
        // With false as the last argument a body that is not JSON gives a discarded value instead
        // of an exception, and the next check then fails with the body printed.
        const json j = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << r->body;
        EXPECT_EQ(j.value("error", ""), k.error) << r->body;
        // HTTP requires this header on a 401 answer.
        if (k.status == 401) {
            EXPECT_TRUE(r->has_header("WWW-Authenticate"));
        }
    }
    // The one player is the "me" registered before the table. Rows gives -1 when it cannot read a
    // table, so a 0 below means the table was read and is empty.
    EXPECT_EQ(servertest::Rows(db(), "players"), 1);
    EXPECT_EQ(servertest::Rows(db(), "used_tickets"), 0);
    EXPECT_EQ(servertest::Rows(db(), "scores"), 0);
    EXPECT_EQ(servertest::Rows(db(), "runs"), 0);
    // The server is still whole after all of it.
    EXPECT_EQ(c.Post("/api/tickets", me.auth(), "", "application/json")->status, 201);
}

// Names are cleaned as the game's name screen cleans them, stored as data (quotes and SQL
// included), and shown with the player's tag.
TEST_F(ServerTest, CleansNamesAsTheNameScreenDoes) {
    RunningServer srv(servertest::TestDef(tmp / "data"));
    auto c = srv.Client();
    // In the first pair the control character goes, the ends are trimmed and the inner spaces
    // become one. A tab turns into a space, while the newline and U+2028 vanish. Names stop at 20
    // characters, not bytes: the last has 21 letters of two bytes each and loses just one.
    const std::pair<std::string, std::string> cases[] = {
        {"  Ayşe\u0007  K. ", "Ayşe K."},
        {"Robert'); DROP TABLE players;--", "Robert'); DROP TABLE"},
        {"a\tb\nc\u2028d", "a bcd"},
        {"\" OR 1=1 --", "\" OR 1=1 --"},
        {"ÇğıİöşüÇğıİöşüÇğıİöşü", "ÇğıİöşüÇğıİöşüÇğıİöş"},
    };
    std::set<std::string> tags;
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed);
        const auto p = servertest::Register(c, typed);
        auto r = c.Get("/api/players/" + std::to_string(p.id));
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
        const json j = json::parse(r->body);
        EXPECT_EQ(j["name"], shown);
        const std::string tag = j["tag"];
        EXPECT_EQ(tag.size(), 4u);
        EXPECT_EQ(tag.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos);
        tags.insert(tag);
    }
    // All five names became rows, so the table outlived the name containing DROP TABLE.
    EXPECT_EQ(servertest::Rows(db(), "players"), 5);
    // Two players may share a tag, so the test asks only that the tags are not all the same.
    EXPECT_GT(tags.size(), 1u);
    EXPECT_EQ(c.Get("/api/players/999")->status, 404);
}

}  // namespace
