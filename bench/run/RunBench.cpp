// The headless game played by the bot for ten simulated minutes: frame rate, simulated time
// against wall time, peak memory, and heap allocations per frame once the first run is going.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/app/Memory.h"
#include "engine/platform/SdlPlatform.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tools/game/AutoPlayBot.h"

namespace {

constexpr int kFrames = 36000;  // 10 minutes at 60 frames per second

// Boots the game untimed until the bot has a run going, then times 36,000 frames and sorts each
// frame's allocations into steady play or reload.
void BM_AutoplayTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Declared before the app, so the folder outlives the game that uses it.
        testutil::TempFolder data;
        // These statics outlive an App, so values from a game run earlier in this process are
        // cleared first.
        Manager::CameraSize = -1;
        Manager::CameraAspect = -1;
        engine::App app(engine::AppOptions{.headless = true,
                                           .seed = 7,
                                           .seedGiven = true,
                                           .width = 1080,
                                           .height = 1920,
                                           .dataDir = data.path().string()});
        engine::InstallPlatform(app, app.options());
        yorunge::InstallGame(app);
        yorunge::InstallAutoPlay(app);
        app.scenes().LoadSceneAsync("preload");
        int boot = 0;
        // The limit of 2,000 frames keeps a boot that never reaches a run from looping for ever.
        while (boot < 2000 && !(GameManager::instance() &&
                                GameManager::instance()->menuState == MenuState::Game)) {
            app.RunFrame();
            ++boot;
        }
        state.ResumeTiming();

        // Frames are split by whether a scene load (a restart after a death) is under way.
        std::uint64_t steadyAllocs = 0, reloadAllocs = 0;
        int steadyFrames = 0, reloadFrames = 0, framesWithAllocs = 0;
        // Only compared by address, to notice that a restart has replaced the manager.
        Manager* scene = Manager::instance;
        // Any value of 5 or more makes the first frames count as steady.
        int sinceReload = 1000;
        const double sim0 = app.time().time;
        const auto wall0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            const std::uint64_t before = bench::AllocationCount();
            app.RunFrame();
            const std::uint64_t n = bench::AllocationCount() - before;
            // With no manager the count restarts every frame, so the whole gap is treated as
            // reload.
            if (Manager::instance != scene || !Manager::instance) {
                scene = Manager::instance;
                // The frame that sees the change tests 0 < 5 and the next four test 1 to 4, so at
                // least five frames count as reload; the sixth can be steady again.
                sinceReload = 0;
            }
            // A restart's load spans a few frames before and after the new manager exists.
            const bool reloading = sinceReload++ < 5 || !scene ||
                                   GameManager::instance()->menuState != MenuState::Game;
            (reloading ? reloadAllocs : steadyAllocs) += n;
            // The conditional picks the variable itself, so the increment lands on the chosen
            // counter.
            ++(reloading ? reloadFrames : steadyFrames);
            framesWithAllocs += n > 0;
        }
        // Measured with its own clock, so the app's teardown at the end of the iteration does not
        // affect the rates.
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double sim = app.time().time - sim0;
        state.counters["fps"] = kFrames / wall;
        // If the 600 simulated seconds took 20 s of wall time, this would be 30 and fps 1,800.
        state.counters["sim_over_wall"] = sim / wall;
        state.counters["peak_rss_kib"] = static_cast<double>(engine::PeakRssKib());
        state.counters["allocs_per_frame"] =
            static_cast<double>(steadyAllocs + reloadAllocs) / kFrames;
        // Either group can be empty, as when the bot never dies, so both averages guard against
        // dividing by zero.
        state.counters["allocs_per_steady_frame"] =
            steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
        state.counters["allocs_per_reload_frame"] =
            reloadFrames ? static_cast<double>(reloadAllocs) / reloadFrames : 0;
        state.counters["reload_frames"] = reloadFrames;
        state.counters["frames_with_allocs"] = framesWithAllocs;
    }
}
// One iteration is already a long sample, and a second would overwrite the counters of the first.
BENCHMARK(BM_AutoplayTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
