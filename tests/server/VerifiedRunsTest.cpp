/*
 * Drives a running server over HTTP to check how submitted runs are verified. Each test starts its
 * own server on a temporary data folder, registers players and posts run bodies made of a ticket,
 * a seed and a recording. It then compares the reply with what the server shows elsewhere: boards,
 * replay, metrics and rows in the database. Tickets come either from the server or from a local
 * signer sharing its key, which lets a test pick the seed, owner and expiry. The last test also
 * depends on timing, so it watches the queue metrics before each next step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sstream>

#include "tests/server/ServerFixture.h"

namespace {

using nlohmann::json;
using servertest::RunningServer;

// Whole seconds since the epoch, the unit in which the tests compare and set a ticket's expiry.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// A ticket signed with the test servers' key, for a seed the test chose.
std::string SignTicket(std::uint64_t seed, std::int64_t player, std::int64_t expires,
                       const std::string& nonce) {
    server::TicketSigner signer(*server::FromHex(servertest::kKeyHex));
    return signer.Sign({.seed = seed, .player = player, .expires = expires, .nonce = nonce});
}

// Left-pads the number with zeros to 32 characters, so 7 becomes 31 zeros and a 7. Different
// numbers give different nonces, and the same number gives the same one again, which the queue
// test relies on to resend a ticket.
std::string Nonce(int i) {
    std::string n = std::to_string(i);
    return std::string(32 - n.size(), '0') + n;
}

class VerifiedRunsTest : public ::testing::Test {
  protected:
    testutil::TempFolder tmp;
    // Must match the folder passed to TestDef, since the row counts are read from this file
    // directly while the server is running.
    std::filesystem::path db() const { return tmp / "data" / "server.db"; }
};

// A run the game played and recorded, submitted with a ticket the server issued, is re-run
// and counted: on both boards, in every period, with its rank; a second run adds to the total
// and the best recording is kept.
TEST_F(VerifiedRunsTest, AGenuineRecordedRunVerifies) {
    RunningServer srv(servertest::TestDef(tmp / "data"));
    auto c = srv.Client();
    const auto me = servertest::Register(c, "Genuine");
    std::int64_t total = 0, best = 0;
    // Two runs are needed to tell the boards apart: scores of 40 and then 25 would leave the best
    // at 40 and bring the total to 65.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto t = c.Post("/api/tickets", me.auth(), "", "application/json");
        ASSERT_TRUE(t);
        ASSERT_EQ(t->status, 201) << t->body;
        const json ticket = json::parse(t->body);
        const std::uint64_t seed = ticket["seed"];
        EXPECT_GT(ticket["expires"].get<std::int64_t>(), Now());
        // The run is played on the seed the server issued; the re-run starts from that seed, so
        // another one would not reproduce the score.
        const servertest::RecordedRun run = servertest::RecordRun(seed, tmp.path());
        ASSERT_GT(run.frames, 0) << "the bot's run did not end";
        auto r =
            c.Post("/api/runs", me.auth(), servertest::RunBody(ticket["ticket"], seed, run).dump(),
                   "application/json");
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
        const json j = json::parse(r->body);
        EXPECT_EQ(j["accepted"], true);
        EXPECT_EQ(j["score"], run.score);
        total += run.score;
        best = std::max(best, run.score);
        for (const char* period : {"all", "day", "week"}) {
            EXPECT_EQ(j["boards"]["yorunge_best_score"][period]["score"], best) << period;
            EXPECT_EQ(j["boards"]["yorunge_best_score"][period]["rank"], 1) << period;
            EXPECT_EQ(j["boards"]["yorunge_total_score"][period]["score"], total) << period;
        }
    }
    auto top = c.Get("/api/boards/yorunge_best_score/top?period=week&n=5");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->status, 200) << top->body;
    const json tj = json::parse(top->body);
    // Both runs belong to one player, so the board has one row although two runs are stored.
    ASSERT_EQ(tj["rows"].size(), 1u);
    EXPECT_EQ(tj["rows"][0]["name"], "Genuine");
    EXPECT_EQ(tj["rows"][0]["score"], best);
    EXPECT_EQ(tj["of"], 1);
    auto mine = c.Get("/api/boards/yorunge_total_score/players/" + std::to_string(me.id) +
                      "?period=day&around=3");
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->status, 200) << mine->body;
    EXPECT_EQ(json::parse(mine->body)["score"], total);
    auto replay = c.Get("/api/boards/yorunge_best_score/players/" + std::to_string(me.id) +
                        "/replay?period=all");
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->status, 200) << replay->body;
    EXPECT_EQ(json::parse(replay->body)["score"], best);
    EXPECT_EQ(servertest::Rows(db(), "runs"), 2);
    EXPECT_NE(c.Get("/metrics")->body.find("yorunge_verifications_total{result=\"accepted\"} 2"),
              std::string::npos);
}

/// The recording without its `n`th press and release.
std::string WithoutTap(const std::string& recording, int n) {
    // Works line by line. The nth press turns skipping on, and the flag is cleared only after the
    // release line has passed the append check, so press, release and whatever lies between are
    // dropped. With fewer than n presses the text comes back whole.
    std::istringstream in(recording);
    std::string line, out;
    int downs = 0;
    bool skipping = false;
    while (std::getline(in, line)) {
        if (line.find("\"down\"") != std::string::npos) skipping = ++downs == n;
        if (!skipping) out += line + "\n";
        if (line.find("\"up\"") != std::string::npos) skipping = false;
    }
    return out;
}

// Every way of dressing up a run is refused with its reason, and only the one genuine
// submission counts.
TEST_F(VerifiedRunsTest, ForgedRunsAreRefused) {
    RunningServer srv(servertest::TestDef(tmp / "data"));
    auto c = srv.Client();
    const auto me = servertest::Register(c, "Forger");
    const auto other = servertest::Register(c, "Other");
    const std::uint64_t seed = 4242;
    const servertest::RecordedRun run = servertest::RecordRun(seed, tmp.path());
    ASSERT_GT(run.frames, 0);
    ASSERT_GT(run.score, 0) << "a scoreless run cannot show an edited score";
    const std::int64_t later = Now() + 600;
    // Shared by the helpers below through reference capture. Each signed ticket takes the next
    // number, so a case meets the used-ticket refusal only when it reuses a ticket on purpose.
    int nonce = 0;
    auto ticketFor = [&](std::uint64_t s) { return SignTicket(s, me.id, later, Nonce(++nonce)); };
    auto fresh = [&] { return ticketFor(seed); };
    auto body = [&](const std::string& ticket) { return servertest::RunBody(ticket, seed, run); };

    // Kept by name because the genuine submission spends it, and a later case sends it again. That
    // submission must come before the loop.
    const std::string used = fresh();
    auto genuine = c.Post("/api/runs", me.auth(), body(used).dump(), "application/json");
    ASSERT_TRUE(genuine);
    ASSERT_EQ(genuine->status, 200) << genuine->body;

    // 9 * 1,048,576 = 9,437,184 identical characters, which compress to a small fraction of that
    // size: the request stays small while the inflated text is large.
    std::string bomb(9 << 20, ' ');
    std::string forgedTicket = fresh();
    // The replacement differs whatever stood there: '1' becomes '2', anything else becomes '1'.
    // The signature then no longer fits the text.
    forgedTicket[3] = forgedTicket[3] == '1' ? '2' : '1';  // the seed's first digit
    struct Case {
        const char* what;
        json body;
        // Any one of these is accepted, since a changed run may go wrong in more than one way
        // depending on how the game plays out.
        std::vector<std::string> reasons;
    };
    std::vector<Case> cases;
    // Stores an otherwise valid body; the lines after a call spoil one part of it through
    // cases.back(), so they must run before the next add.
    auto add = [&](const char* what, json b, std::vector<std::string> reasons) {
        cases.push_back(Case{what, std::move(b), std::move(reasons)});
    };
    add("score edited", body(fresh()), {"score_mismatch"});
    cases.back().body["score"] = run.score + 1;
    add("inputs edited", body(fresh()), {"score_mismatch", "run_not_ended", "more_than_one_run"});
    cases.back().body["recording"] = servertest::Encode(WithoutTap(run.recording, 3));
    // The ticket holds 4242 and the body says 4243, so the two disagree before any replay matters.
    add("another seed than the ticket's", body(fresh()), {"seed_mismatch"});
    cases.back().body["seed"] = seed + 1;
    // Here ticket and body agree on 4243, so the seed comparison passes and only re-running the
    // inputs recorded on 4242 shows the difference.
    add("played on another seed", body(ticketFor(seed + 1)),
        {"score_mismatch", "run_not_ended", "more_than_one_run"});
    cases.back().body["seed"] = seed + 1;
    add("another build", body(fresh()), {"other_build"});
    cases.back().body["build"] = "0123456789abcdef";
    add("a used ticket", body(used), {"ticket_used"});
    add("a forged ticket", body(forgedTicket), {"ticket_forged"});
    add("a ticket of another player", body(SignTicket(seed, other.id, later, Nonce(++nonce))),
        {"ticket_other_player"});
    add("an expired ticket", body(SignTicket(seed, me.id, Now() - 1, Nonce(++nonce))),
        {"ticket_expired"});
    add("a truncated recording", body(fresh()), {"recording_not_zlib"});
    {
        // The compressed bytes are cut before encoding, so the Base64 stays valid and the refusal
        // comes from the zlib step.
        const std::string z = server::DeflateRecording(run.recording);
        cases.back().body["recording"] = engine::Base64Encode(z.substr(0, z.size() / 2));
    }
    add("a recording that inflates past the cap", body(fresh()), {"recording_too_large"});
    cases.back().body["recording"] = servertest::Encode(bomb);
    add("a recording that is not Base64", body(fresh()), {"recording_not_base64"});
    cases.back().body["recording"] = "not base64!";
    add("a recording with a broken line", body(fresh()), {"recording_malformed"});
    cases.back().body["recording"] = servertest::Encode(run.recording + "{\"frame\": \n");
    add("input after the run's end", body(fresh()), {"recording_past_end"});
    // The recording is left whole, so its later inputs lie beyond the five frames claimed.
    cases.back().body["frames"] = 5;
    add("a run cut before its end", body(fresh()), {"run_not_ended"});
    // The recording is emptied as well, otherwise inputs after frame 130 would give the past-end
    // reason instead.
    cases.back().body["frames"] = 130;
    cases.back().body["recording"] = servertest::Encode("");

    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto r = c.Post("/api/runs", me.auth(), k.body.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 422) << r->body;
        // A reply without an error field gives an empty reason, which is in no list and fails the
        // check.
        const std::string reason = json::parse(r->body).value("error", "");
        EXPECT_NE(std::find(k.reasons.begin(), k.reasons.end(), reason), k.reasons.end())
            << r->body;
    }
    auto mine = c.Get("/api/boards/yorunge_total_score/players/" + std::to_string(me.id));
    ASSERT_TRUE(mine);
    // An accepted forgery with a score would have raised this total above the genuine run's.
    EXPECT_EQ(json::parse(mine->body)["score"], run.score);
    EXPECT_EQ(servertest::Rows(db(), "runs"), 1);
    EXPECT_EQ(c.Get("/api/boards/yorunge_best_score/players/" + std::to_string(other.id))->status,
              404);
    const std::string metrics = c.Get("/metrics")->body;
    for (const char* reason : {"score_mismatch", "ticket_used", "other_build", "ticket_forged"})
        EXPECT_NE(metrics.find(std::string("yorunge_rejections_total{reason=\"") + reason),
                  std::string::npos)
            << reason;
}

/// Polls the metrics until the verify queue shows `state` at `count` (bounded: 30 s).
bool QueueReaches(httplib::Client& c, const char* state, int count) {
    // The closing newline keeps a count of 1 from matching 10 or 12.
    const std::string line = std::string("yorunge_verify_queue{state=\"") + state + "\"} " +
                             std::to_string(count) + "\n";
    for (int i = 0; i < 600; ++i) {
        // A failed request counts as not there yet and is tried again.
        if (auto r = c.Get("/metrics"); r && r->body.find(line) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// With every worker busy and the queue full the server answers 503 with Retry-After and keeps
// the ticket usable; a re-run past its CPU cap is stopped and refused; reads go on meanwhile.
TEST_F(VerifiedRunsTest, AFullQueueAnswers503AndTheCpuCapHolds) {
    auto def = servertest::TestDef(tmp / "data");
    // One worker and one waiting place mean that the third submission at the same time finds no
    // room.
    def.verifier.workers = 1;
    def.verifier.queue = 1;
    def.verifier.cpuSeconds = 1;
    // Equal to the frame count claimed below, so the length limit lets the run through to the
    // worker.
    def.maxRunFrames = 10'000'000;
    RunningServer srv(def);
    auto c = srv.Client();
    const auto me = servertest::Register(c, "Busy");
    const std::int64_t later = Now() + 600;
    // Two days of frames with no input: the game runs until the CPU cap stops it.
    auto longRun = [&](int n) {
        json b = servertest::RunBody(SignTicket(7, me.id, later, Nonce(n)), 7,
                                     {.recording = "", .frames = 10'000'000, .score = 0});
        return b.dump();
    };
    auto submit = [&](int n) {
        // n is copied because submit returns before the thread is done. The rest is captured by
        // reference, which holds because the futures are declared later and their destructors wait
        // for the threads, even when an assertion leaves the test early.
        return std::async(std::launch::async, [&, n] {
            auto own = srv.Client();
            auto r = own.Post("/api/runs", me.auth(), longRun(n), "application/json");
            // Packs status and reason into one number: 422 with the CPU limit gives 422001, a 503
            // gives 503000, and no reply gives -1.
            return r ? r->status * 1000 +
                           (json::parse(r->body).value("error", "") == "rerun_cpu_limit" ? 1 : 0)
                     : -1;
        });
    };
    auto first = submit(1);
    // The first run must have left the queue before the second is sent, or the second could be the
    // one turned away.
    ASSERT_TRUE(QueueReaches(c, "running", 1));
    auto second = submit(2);
    ASSERT_TRUE(QueueReaches(c, "waiting", 1));
    auto r = c.Post("/api/runs", me.auth(), longRun(3), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], "busy");
    EXPECT_GE(std::stoi(r->get_header_value("Retry-After", 0)), 1);
    EXPECT_EQ(c.Get("/api/boards/yorunge_best_score/top")->status, 200);
    // Waiting for both results also empties the queue, so the resubmission below finds room.
    EXPECT_EQ(first.get(), 422001);
    EXPECT_EQ(second.get(), 422001);
    // The refused ticket was not used up.
    r = c.Post("/api/runs", me.auth(), longRun(3), "application/json");
    ASSERT_TRUE(r);
    // The nonce is the one sent with the 503, so reaching the CPU limit instead of a used-ticket
    // refusal shows that the claim was not kept.
    EXPECT_EQ(json::parse(r->body)["error"], "rerun_cpu_limit") << r->body;
    EXPECT_EQ(servertest::Rows(db(), "scores"), 0);
}

}  // namespace
