// The board server's reads on a board of 1,000,000 players (SQLite store, WAL, in a fresh
// folder on tmpfs unless YORUNGE_BENCH_DIR names one on a disk): a player's rank ("#1,234 of
// 56,789"), the top 10 and the rows around a player, on the best-score board and on the
// total-score board (whose totals spread over many histogram buckets). Each reports p50, p95
// and p99 in milliseconds over its iterations; the goal is p95 at most 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchFolder.h"
#include "server/SqliteStore.h"

namespace {

constexpr std::int64_t kPlayers = 1'000'000;

/// One board database for the whole process: loading a million players takes a while.
struct MillionBoard {
    MillionBoard() {
        dir = bench::MakeBenchFolder("yorunge-bench-server-");
        store = std::make_unique<server::SqliteStore>(dir / "server.db");
        // Scores as a game's spread: most players low, a long tail; one run each, all in one
        // day, so every period's board holds the million.
        std::mt19937_64 random(7);
        std::lognormal_distribution<double> spread(3.5, 1.2);
        const std::int64_t at = 1'799'000'000;
        constexpr std::int64_t kBatch = 20'000;
        for (std::int64_t from = 0; from < kPlayers; from += kBatch) {
            std::vector<server::PlayerRecord> players;
            for (std::int64_t i = from; i < from + kBatch; ++i)
                players.push_back({.id = 0,
                                   .name = "p" + std::to_string(i),
                                   .tag = "TAG1",
                                   .secretDigest = "digest"});
            const std::vector<std::int64_t> ids = store->AddPlayers(players, at);
            std::vector<server::AcceptedRun> batch;
            for (std::size_t k = 0; k < ids.size(); ++k) {
                server::AcceptedRun r;
                r.player = ids[k];
                r.score =
                    std::min<std::int64_t>(static_cast<std::int64_t>(spread(random)), 200'000);
                r.at = at + static_cast<std::int64_t>((from + k) % 3600);
                batch.push_back(std::move(r));
            }
            store->RecordRuns(batch);
        }
    }
    ~MillionBoard() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<server::SqliteStore> store;
};

MillionBoard& Board() {
    static MillionBoard board;
    return board;
}

/// Times each iteration and reports the percentiles as counters.
template <class Read>
void Percentiles(benchmark::State& state, Read read) {
    MillionBoard& b = Board();
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> player(1, kPlayers);
    std::vector<double> ms;
    for (auto _ : state) {
        const std::int64_t p = player(random);
        const auto start = std::chrono::steady_clock::now();
        read(*b.store, p);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["p99_ms"] = at(0.99);
}

void BM_ServerBoardRank(benchmark::State& state) {
    const auto board = state.range(0) ? server::kTotalBoard : server::kBestBoard;
    Percentiles(state, [&](server::Store& s, std::int64_t p) {
        benchmark::DoNotOptimize(s.PlayerStanding(board, "all", p, 0));
    });
}
BENCHMARK(BM_ServerBoardRank)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_ServerBoardTop10(benchmark::State& state) {
    const auto board = state.range(0) ? server::kTotalBoard : server::kBestBoard;
    Percentiles(state, [&](server::Store& s, std::int64_t) {
        benchmark::DoNotOptimize(s.Top(board, "all", 10));
    });
}
BENCHMARK(BM_ServerBoardTop10)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_ServerBoardAroundMe(benchmark::State& state) {
    const auto board = state.range(0) ? server::kTotalBoard : server::kBestBoard;
    Percentiles(state, [&](server::Store& s, std::int64_t p) {
        benchmark::DoNotOptimize(s.PlayerStanding(board, "all", p, 5));
    });
}
BENCHMARK(BM_ServerBoardAroundMe)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
