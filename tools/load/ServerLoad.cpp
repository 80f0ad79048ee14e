// yorunge-load: a bounded load on a board server (one, or several behind haproxy), on
// 127.0.0.1 only, for the failover trial and the load benchmark.
//
//   yorunge-load record OUT.json --seeds N          genuine runs, played and recorded by the bot
//   yorunge-load submit PORT RUNS.json ACKS --seconds S --clients C [--players N]
//       verified submissions of those runs (tickets signed with YORUNGE_SERVER_TICKET_KEY,
//       the key every server is given); each acknowledged run is written to ACKS; a refused
//       or unanswered one is sent again until it is answered or its 60 s are over
//   yorunge-load check PORT ACKS                   every acknowledged run is on the boards
//   yorunge-load read PORT --seconds S --clients C   ranks with the rows around and top 10s
//
// Each prints one JSON line of figures. Exit 0 when the figures hold (check: nothing lost).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/Base64.h"
#include "server/GameServer.h"
#include "server/Recording.h"
#include "server/Secrets.h"
#include "server/Tickets.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/RecordedRun.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Seconds gone by on the steady clock, so a change of the system time cannot bend a measurement or
// a deadline.
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The first match wins and the word after it is the value. A name at the very end has no value and
// gives the fallback, as with "read 8080 --seconds". Writing the bound as i + 1 also keeps an
// empty list from wrapping around.
std::string Arg(const std::vector<std::string>& args, const std::string& name,
                const std::string& fallback) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

// Allows two seconds to connect and 60 for an answer, and keeps the connection open for the next
// request. Nagle's delay is off so that it does not show up in the measured times. The load
// threads each make a client of their own.
httplib::Client Client(int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(60, 0);
    c.set_keep_alive(true);
    c.set_tcp_nodelay(true);
    return c;
}

// Sorts the caller's vector in place, then picks a sample without interpolating. With 150 samples,
// q 0.5 gives index 75 and q 0.99 gives 148 (148.5 cut down). The cap keeps q = 1 inside the
// vector, and no samples give 0.
double Percentile(std::vector<double>& ms, double q) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
}

// Plays all seeds at once, one thread each, and writes the runs that succeeded in seed order. The
// environment is set before the first thread starts, since changing it while other threads read it
// is not thread-safe. Status 1 means that no run was recorded.
int Record(const std::string& out, int seeds) {
    // The bot plays as the server re-runs: no sign-in over the field, no sound, no network
    // host but a closed local port.
    ::setenv("YORUNGE_GAME_SERVICES_SIGN_IN", "off", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Has to outlive the threads, which record into folders below it; they are joined before this
    // function returns.
    testutil::TempFolder tmp;
    // One slot per seed, sized up front. Each thread writes only its own slot, so no lock is
    // needed, and the vector must not grow while they run.
    std::vector<json> runs(static_cast<std::size_t>(seeds));
    std::vector<std::thread> threads;
    for (int i = 0; i < seeds; ++i)
        threads.emplace_back([&, i] {
            // Fixed seeds (9000, 9007, 9014 and so on), so asking for more seeds extends the same
            // set.
            const std::uint64_t seed = 9000 + static_cast<std::uint64_t>(i) * 7;
            const auto folder = tmp / ("seed-" + std::to_string(seed));
            std::filesystem::create_directories(folder);
            const testutil::RecordedRun run = testutil::RecordRun(seed, folder);
            // No frames means no usable run. The slot stays null and is left out of the file
            // below.
            if (run.frames == 0) return;
            runs[static_cast<std::size_t>(i)] = {
                {"seed", seed},
                {"frames", run.frames},
                {"score", run.score},
                {"recording", engine::Base64Encode(server::DeflateRecording(run.recording))}};
        });
    for (auto& t : threads) t.join();
    json all = json::array();
    for (json& r : runs)
        if (!r.is_null()) all.push_back(std::move(r));
    std::ofstream(out) << all.dump() << "\n";
    std::printf("%s\n", json{{"recorded", all.size()}, {"asked", seeds}}.dump().c_str());
    return all.empty() ? 1 : 0;
}

// What the server hands out at registration: tickets are made out to the id, and the token goes
// into the Authorization header.
struct Player {
    std::int64_t id = 0;
    std::string token;
};

// Registers one player at a time until there are n or the patience runs out, so the result can be
// shorter than n or empty. After a failure the same name is tried again, because the name comes
// from the number of players so far.
std::vector<Player> RegisterPlayers(int port, int n, double patienceSeconds) {
    std::vector<Player> players;
    httplib::Client c = Client(port);
    const auto start = Clock::now();
    while (static_cast<int>(players.size()) < n && Since(start) < patienceSeconds) {
        auto r =
            c.Post("/api/players", json{{"name", "load" + std::to_string(players.size())}}.dump(),
                   "application/json");
        if (r && r->status == 201) {
            const json j = json::parse(r->body);
            players.push_back({j["player_id"].get<std::int64_t>(), j["token"].get<std::string>()});
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    return players;
}

// Client threads draw numbered jobs from a shared counter until the time is up, and each job is
// one run submitted for one player. Status 2 stands for a bad key or runs file, 1 for no
// registered player.
int Submit(int port, const std::string& runsFile, const std::string& acksFile, double seconds,
           int clients, int playerCount) {
    const char* keyHex = std::getenv("YORUNGE_SERVER_TICKET_KEY");
    const auto key = server::FromHex(keyHex ? keyHex : "");
    // The signer's key is 32 bytes, written as 64 hex digits.
    if (!key || key->size() != 32) {
        std::fprintf(stderr,
                     "yorunge-load: YORUNGE_SERVER_TICKET_KEY must hold the servers' key\n");
        return 2;
    }
    const server::TicketSigner signer(*key);
    json runs;
    // Reading throws when the file is missing or is not JSON, and main turns that into status 2 as
    // well.
    std::ifstream(runsFile) >> runs;
    if (!runs.is_array() || runs.empty()) return 2;
    const std::vector<Player> players = RegisterPlayers(port, playerCount, 60);
    if (players.empty()) return 1;

    // Guards the acks stream, the list of times and the two refusal times. The counters are atomic
    // and need no lock.
    std::mutex mutex;
    // Opened for appending, so acknowledgements from earlier rounds stay and one check can cover
    // several submits.
    std::ofstream acks(acksFile, std::ios::app);
    std::atomic<std::int64_t> next{0}, acknowledged{0}, lostUnacknowledged{0}, attempts{0},
        refusals{0};
    std::vector<double> ms;
    // Seconds since the start; -1 means that nothing has been refused yet.
    double firstRefusal = -1, lastRefusal = -1;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&] {
            httplib::Client c = Client(port);
            std::mt19937_64 random(std::random_device{}());
            // The time is looked at only between jobs. A job begun just before the end still runs
            // to its own finish, which is why the rate below is divided by the time really taken.
            while (Since(start) < seconds) {
                // The number picks both player and run by remainder: with 50 players and 4 runs,
                // job 53 goes to player 3 with run 1.
                const std::int64_t job = next++;
                const Player& p = players[static_cast<std::size_t>(job) % players.size()];
                const json& run = runs[static_cast<std::size_t>(job) % runs.size()];
                // Every job gets a ticket with a fresh nonce. It lasts 600 s, well past the 60 s
                // during which the job is retried, so it does not run out between attempts.
                server::Ticket ticket{.seed = run["seed"].get<std::uint64_t>(),
                                      .player = p.id,
                                      .expires = std::time(nullptr) + 600,
                                      .nonce = server::RandomHex(16)};
                // Built once per job, so every retry sends the same ticket and the same run.
                const std::string body = json{
                    {"ticket", signer.Sign(ticket)},
                    {"seed", run["seed"]},
                    {"build", server::GameServer::BuildId()},
                    {"score", run["score"]},
                    {"frames", run["frames"]},
                    {"width", 450},
                    {"height", 800},
                    {"recording",
                     run["recording"]}}.dump();
                const httplib::Headers auth{{"Authorization", "Bearer " + p.token}};
                const auto jobStart = Clock::now();
                bool answered = false;
                // Ends on a 200, on a 422 or after 60 s. The limit is tested before an attempt, so
                // one already under way may run past it.
                while (!answered && Since(jobStart) < 60) {
                    ++attempts;
                    // Taken anew for each attempt: the recorded time is that of the attempt that
                    // succeeded, without the failed ones or the pauses.
                    const auto sent = Clock::now();
                    auto r = c.Post("/api/runs", auth, body, "application/json");
                    if (r && r->status == 200) {
                        // The lock also keeps each acknowledgement a whole line. Only a 200 is
                        // written, because check treats every line in the file as a promise the
                        // server made.
                        std::lock_guard lock(mutex);
                        ms.push_back(Since(sent) * 1000);
                        acks << json{{"player", p.id}, {"score", run["score"]}}.dump() << "\n";
                        ++acknowledged;
                        answered = true;
                    } else if (r && r->status == 422) {
                        // A ticket spent by an attempt the store could not confirm nor give
                        // back: not acknowledged, so not a lost acknowledgement; counted apart.
                        std::fprintf(stderr, "yorunge-load: refused: %s\n", r->body.c_str());
                        ++lostUnacknowledged;
                        answered = true;
                    } else {
                        // No answer at all and any status other than 200 or 422 both end up here
                        // and are tried again.
                        ++refusals;
                        {
                            // Held in a block of its own so that it is released before the sleep;
                            // otherwise one waiting client would hold up the others.
                            std::lock_guard lock(mutex);
                            const double at = Since(start);
                            if (firstRefusal < 0) firstRefusal = at;
                            lastRefusal = at;
                        }
                        // Waits 100 to 299 ms, spread at random so that the clients do not all
                        // come back at the same moment.
                        std::this_thread::sleep_for(
                            std::chrono::milliseconds(100 + static_cast<int>(random() % 200)));
                    }
                }
                // The 60 s ran out without a final answer.
                if (!answered) ++lostUnacknowledged;
            }
        });
    for (auto& t : threads) t.join();
    acks.flush();
    const double took = Since(start);
    std::vector<double> copy = ms;
    // The span runs from the first refusal to the last: 4.0 and 9.5 give 5.5. Without a refusal it
    // is 0, while the from and to figures stay at -1.
    std::printf("%s\n",
                json{{"acknowledged", acknowledged.load()},
                     {"per_second", acknowledged.load() / took},
                     {"p50_ms", Percentile(copy, 0.5)},
                     {"p99_ms", Percentile(copy, 0.99)},
                     {"attempts", attempts.load()},
                     {"refused_attempts", refusals.load()},
                     {"refused_from_s", firstRefusal},
                     {"refused_to_s", lastRefusal},
                     {"refused_span_s", firstRefusal < 0 ? 0.0 : lastRefusal - firstRefusal},
                     {"gave_up_or_spent", lostUnacknowledged.load()}}
                    .dump()
                    .c_str());
    return 0;
}

/// Every acknowledged run must show: the player's best at least its score, the player's
/// total at least the sum of its acknowledged scores.
int Check(int port, const std::string& acksFile) {
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> expected;  // best, total
    std::ifstream in(acksFile);
    std::int64_t count = 0;
    for (std::string line; std::getline(in, line);) {
        // Parses without exceptions; a line cut off in the middle comes back as a non-object and
        // is skipped.
        const json j = json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        // A player's first line starts from zeros. Scores of 40, 70 and 40 end up as best 70 and
        // total 150.
        auto& e = expected[j["player"].get<std::int64_t>()];
        const std::int64_t score = j["score"].get<std::int64_t>();
        e.first = std::max(e.first, score);
        e.second += score;
        ++count;
    }
    httplib::Client c = Client(port);
    std::int64_t lostPlayers = 0;
    for (const auto& [player, want] : expected) {
        // Asks up to 20 times with 250 ms between tries, which gives a server that is just coming
        // back some time. A 404 is taken as final. The -1 lies below any expected value, since
        // those start at 0, so a player without a standing counts as missing scores.
        auto standing = [&](const char* board) -> std::int64_t {
            for (int tries = 0; tries < 20; ++tries) {
                auto r = c.Get("/api/boards/" + std::string(board) + "/players/" +
                               std::to_string(player) + "?around=0");
                if (r && r->status == 200) return json::parse(r->body)["score"].get<std::int64_t>();
                if (r && r->status == 404) return -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            }
            return -1;
        };
        const std::int64_t best = standing("yorunge_best_score");
        const std::int64_t total = standing("yorunge_total_score");
        // More than expected is fine: a run can be stored although its answer never arrived, and
        // then it is not in the acks file. Only less means a loss.
        if (best < want.first || total < want.second) {
            ++lostPlayers;
            std::fprintf(stderr,
                         "yorunge-load: player %lld: best %lld (acknowledged %lld), total %lld "
                         "(acknowledged %lld)\n",
                         static_cast<long long>(player), static_cast<long long>(best),
                         static_cast<long long>(want.first), static_cast<long long>(total),
                         static_cast<long long>(want.second));
        }
    }
    std::printf("%s\n", json{{"acknowledged_runs", count},
                             {"players", expected.size()},
                             {"players_missing_acknowledged_scores", lostPlayers}}
                            .dump()
                            .c_str());
    // An empty or missing acks file gives status 1, because a check of nothing proves nothing.
    return lostPlayers == 0 && count > 0 ? 0 : 1;
}

// Takes up to 100 player ids from the best-score board, then lets the clients read ranks and top
// rows at random until the time is up. A single failed read makes the status 1.
int Read(int port, double seconds, int clients) {
    // Players on the board: the ones the submissions made, found through the top rows.
    httplib::Client c = Client(port);
    auto top = c.Get("/api/boards/yorunge_best_score/top?n=100");
    if (!top || top->status != 200) {
        std::fprintf(stderr, "yorunge-load: no top rows: %s\n",
                     top ? top->body.c_str() : httplib::to_string(top.error()).c_str());
        return 1;
    }
    std::vector<std::int64_t> ids;
    const json board = json::parse(top->body);
    for (const json& row : board["rows"]) ids.push_back(row["player_id"].get<std::int64_t>());
    // The threads pick an id by remainder, which needs at least one.
    if (ids.empty()) return 1;
    std::mutex mutex;
    std::vector<double> ms;
    std::atomic<std::int64_t> reads{0}, failed{0};
    std::map<std::string, std::int64_t> failures;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
        threads.emplace_back([&, t] {
            httplib::Client k = Client(port);
            // Seeded by thread number, so each run draws the same sequence of requests per thread.
            std::mt19937_64 random(static_cast<std::uint64_t>(t) + 1);
            // Times are collected per thread and merged once at the end, so successful reads never
            // wait for the lock.
            std::vector<double> mine;
            while (Since(start) < seconds) {
                const std::int64_t id = ids[random() % ids.size()];
                // Two independent coin tosses, request type and board, give four kinds of read at
                // about a quarter each.
                const bool rank = random() % 2 == 0;
                const std::string board =
                    random() % 2 ? "yorunge_best_score" : "yorunge_total_score";
                const std::string path =
                    rank ? "/api/boards/" + board + "/players/" + std::to_string(id) + "?around=5"
                         : "/api/boards/" + board + "/top?n=10";
                // Taken before the first try, so a read that had to be sent again is charged for
                // both.
                const auto sent = Clock::now();
                auto r = k.Get(path);
                // A kept-alive connection the server closed (after its 100 requests) fails the
                // first request sent on it: sent again on a new one, as any client does.
                if (!r) r = k.Get(path);
                if (r && r->status == 200) {
                    mine.push_back(Since(sent) * 1000);
                    ++reads;
                } else {
                    ++failed;
                    std::lock_guard lock(mutex);
                    // Grouped by HTTP status, or by the library's error name when no answer came.
                    ++failures[r ? std::to_string(r->status) : httplib::to_string(r.error())];
                }
            }
            std::lock_guard lock(mutex);
            ms.insert(ms.end(), mine.begin(), mine.end());
        });
    for (auto& t : threads) t.join();
    const double took = Since(start);
    std::printf("%s\n", json{{"reads", reads.load()},
                             {"per_second", reads.load() / took},
                             {"p50_ms", Percentile(ms, 0.5)},
                             {"p99_ms", Percentile(ms, 0.99)},
                             {"failed", failed.load()},
                             {"failures", failures}}
                            .dump()
                            .c_str());
    return failed.load() == 0 ? 0 : 1;
}

}  // namespace

// The sizes compared below count the mode word too: submit needs 4, itself plus port, runs and
// acks. Too few arguments or an unknown mode fall through to the usage text and status 2.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string mode = args.empty() ? "" : args[0];
    // A port or option that is not a number makes stoi or stod throw, which ends in a message and
    // status 2.
    try {
        if (mode == "record" && args.size() >= 2)
            return Record(args[1], std::stoi(Arg(args, "--seeds", "4")));
        if (mode == "submit" && args.size() >= 4)
            return Submit(
                std::stoi(args[1]), args[2], args[3], std::stod(Arg(args, "--seconds", "20")),
                std::stoi(Arg(args, "--clients", "6")), std::stoi(Arg(args, "--players", "50")));
        if (mode == "check" && args.size() >= 3) return Check(std::stoi(args[1]), args[2]);
        if (mode == "read" && args.size() >= 2)
            return Read(std::stoi(args[1]), std::stod(Arg(args, "--seconds", "10")),
                        std::stoi(Arg(args, "--clients", "16")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "yorunge-load: %s\n", e.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: yorunge-load record OUT.json [--seeds N]\n"
                 "       yorunge-load submit PORT RUNS.json ACKS [--seconds S] [--clients C] "
                 "[--players N]\n"
                 "       yorunge-load check PORT ACKS\n"
                 "       yorunge-load read PORT [--seconds S] [--clients C]\n");
    return 2;
}
