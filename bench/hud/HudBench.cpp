// A score change in the run's HUD: the call itself (digits into the reused buffer, the kept pop
// tween restarted) and the frames of its pop, updated and drawn, with heap allocations counted
// for each (the goal is none) and the score's rasters (the digits come from a glyph strip, so
// none). The real game, headless, in a run started from the menu.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/GameScenes.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"

namespace {

struct HudRun {
    HudRun() {
        game.ReachMenu();
        for (int i = 0; i < 5; ++i) app.RunFrame();
        if (UIManager* ui = UIManager::instance()) ui->playGame();
        for (int i = 0; i < 30; ++i) app.RunFrame();
    }
    runtest::GameRun game{{.seed = 5, .height = 2340}};
    engine::App& app = game.app();
};

void BM_HudScoreChange(benchmark::State& state) {
    HudRun run;
    inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim;
    if (!hud) {
        state.SkipWithError("no HUD");
        return;
    }
    // The first pop makes its tween; later ones only restart it.
    engine::RenderSystem& rs = *run.app.GetSystem<engine::RenderSystem>();
    auto frame = [&] {
        run.app.RunFrame();
        rs.Draw();
    };
    hud->scoreYazdir(1);
    for (int i = 0; i < 15; ++i) frame();
    const int rasters0 = hud->puanTextTMP3D->renderCount();
    const std::size_t textures0 = rs.device().liveTextureCount();
    int score = 1;
    std::uint64_t callAllocs = 0, popAllocs = 0;
    double callUs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        hud->scoreYazdir(++score);
        callUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                      .count();
        callAllocs += bench::AllocationCount() - before;
        before = bench::AllocationCount();
        for (int i = 0; i < 13; ++i) frame();  // the pop down and back up
        popAllocs += bench::AllocationCount() - before;
        ++n;
    }
    state.counters["call_us"] = callUs / static_cast<double>(n);
    state.counters["allocs_per_call"] = static_cast<double>(callAllocs) / static_cast<double>(n);
    state.counters["allocs_per_pop_frames"] =
        static_cast<double>(popAllocs) / static_cast<double>(n);
    state.counters["rasters_per_change"] =
        static_cast<double>(hud->puanTextTMP3D->renderCount() - rasters0) / static_cast<double>(n);
    state.counters["textures_made"] =
        static_cast<double>(rs.device().liveTextureCount()) - static_cast<double>(textures0);
    if (hud->puanText() != std::to_string(score)) state.SkipWithError("the score did not show");
}
BENCHMARK(BM_HudScoreChange)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
