// Reporting a score to the local SQLite boards: what the main thread pays (the call queues the
// write for the service's thread) and what one report costs end to end (insert, trim, WAL
// commit, the answer back on the main thread). Figures in microseconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/BenchFolder.h"
#include "engine/services/LocalGameServices.h"

namespace {

/// A signed-in service on a database in a fresh folder (tmpfs unless YORUNGE_BENCH_DIR names
/// a folder on a real disk).
struct BoardFolder {
    BoardFolder() {
        dir = bench::MakeBenchFolder("yorunge-bench-boards-");
        service = std::make_unique<engine::LocalGameServices>(engine::LocalGameServicesDef{
            .database = dir / "boards.db", .boards = {"best"}, .dispatcher = &dispatcher});
        service->askPlayerName = [](engine::LocalGameServices::NameAnswer a) { a("Bench"); };
        service->Authenticate([this](engine::SignInStatus s) {
            if (s != engine::SignInStatus::Success) service->ManuallyAuthenticate(nullptr);
        });
        for (int i = 0; i < 5; ++i) {
            service->Flush();
            dispatcher.Drain();
        }
    }
    ~BoardFolder() {
        service.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    engine::MainThreadDispatcher dispatcher;
    std::unique_ptr<engine::LocalGameServices> service;
};

void BM_BoardsReportMainThread(benchmark::State& state) {
    BoardFolder f;
    if (!f.service->IsAuthenticated()) state.SkipWithError("sign-in failed");
    std::int64_t score = 0;
    for (auto _ : state) f.service->ReportScore(++score, "best", [](bool) {});
    // After the timed loop: the queued writes land before the folder goes.
    f.service->Flush();
    f.dispatcher.Drain();
}
BENCHMARK(BM_BoardsReportMainThread)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_BoardsReportToDisk(benchmark::State& state) {
    BoardFolder f;
    if (!f.service->IsAuthenticated()) state.SkipWithError("sign-in failed");
    std::int64_t score = 0;
    bool ok = false;
    for (auto _ : state) {
        f.service->ReportScore(++score, "best", [&ok](bool r) { ok = r; });
        f.service->Flush();
        f.dispatcher.Drain();
    }
    if (!ok) state.SkipWithError("the report failed");
}
BENCHMARK(BM_BoardsReportToDisk)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
