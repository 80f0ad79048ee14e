// Stars flying to the coin counter: the frames while a reward's stars fly (updated and drawn),
// with heap allocations counted per frame (the goal is none once the pool of ten stars and
// their recyclable tweens exist), and the request that sends them. The real game, headless,
// on the main menu. Each landing star changes the counter's number, which is laid out from the
// digits' shared glyph strip: no raster, no texture, so a flight frame allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/hud/StarCoinManagerUI.h"
#include "game/layout/GameScenes.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"

namespace {

struct MenuRun {
    MenuRun() {
        game.ReachMenu();
        for (int i = 0; i < 60; ++i) app.RunFrame();
    }
    runtest::GameRun game{{.seed = 5, .height = 2340}};
    engine::App& app = game.app();
};

void BM_CoinStarsInFlight(benchmark::State& state) {
    MenuRun run;
    StarCoinManagerUI* stars = StarCoinManagerUI::instance();
    if (!stars) {
        state.SkipWithError("no star layer");
        return;
    }
    engine::RenderSystem& rs = *run.app.GetSystem<engine::RenderSystem>();
    auto frame = [&] {
        run.app.RunFrame();
        rs.Draw();
    };
    const engine::Vec2 from{540, 1100};
    // Warm-up: the pool's ten images and their tweens are made, and one more request reuses
    // a busy one.
    stars->CreateCoinStarUI(from, true, 11);
    for (int i = 0; i < 120; ++i) frame();
    std::uint64_t requestAllocs = 0, flightAllocs = 0, flightFrames = 0;
    double frameUs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::AllocationCount();
        stars->CreateCoinStarUI(from, true, 7);
        requestAllocs += bench::AllocationCount() - before;
        before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        int f = 0;
        for (; f < 200 && stars->UcanYildizSayisi() > 0; ++f) frame();
        frameUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                       .count();
        flightAllocs += bench::AllocationCount() - before;
        flightFrames += static_cast<std::uint64_t>(f);
        ++n;
    }
    const double frames = static_cast<double>(flightFrames);
    state.counters["flight_frames"] = frames / static_cast<double>(n);
    state.counters["allocs_per_flight_frame"] = static_cast<double>(flightAllocs) / frames;
    state.counters["frame_us"] = frameUs / frames;
    state.counters["allocs_per_request"] =
        static_cast<double>(requestAllocs) / static_cast<double>(n);
}
BENCHMARK(BM_CoinStarsInFlight)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
