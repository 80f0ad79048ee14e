// The frames of a death and of a restart in the real game at 1080 x 2340, each frame updated and
// drawn with SDL's software renderer (the slowest drawing the game has): from the death through
// the flash, the 0.6 s wait and the opening screen with its pop-in (the offer, or the plain
// screen when no advertisement is loaded), and from the restart button through the fade, the
// scene's reload and the new run turning on its first circle. Reported: the longest frame, its
// game part (update) and the mean (the goal is no frame over 16 ms), for the first pass (cold:
// the screens' texts rastered for the first time) and the later ones; and the same frames of a
// run going on, for what the drawing alone costs on the machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/GameScenes.h"
#include "game/screens/UIManager.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"

namespace {

using Clock = std::chrono::steady_clock;

struct YandinRun {
    explicit YandinRun(double fill)
        : game({.seed = 5,
                .height = 2340,
                .pictures = true,  // draws with the software renderer
                .settings = [fill](BuildSettings& b) {
                    b.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
                    b.Set(BuildSettings::kSimulatedAdLoadDelayMs, "300");
                }}) {
        game.ReachMenu();
        for (int i = 0; i < 5; ++i) app.RunFrame();
        if (UIManager* ui = UIManager::instance()) ui->playGame();
        RunUntilTurning();
        rs = app.GetSystem<engine::RenderSystem>();
    }
    bool Turning() const {
        return Manager::instance && Manager::instance->player &&
               Manager::instance->player->playerState == Hareket::PlayerState::Donuyor &&
               !(FaderScreenKod::instance() && FaderScreenKod::instance()->mesgul());
    }
    void RunUntilTurning() {
        for (int i = 0; i < 900 && !Turning(); ++i) app.RunFrame();
    }

    /// One frame, updated and drawn; its times go into the figures.
    void Frame() {
        const auto t0 = Clock::now();
        app.RunFrame();
        const auto t1 = Clock::now();
        rs->Draw();
        const auto t2 = Clock::now();
        const double update = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double total = std::chrono::duration<double, std::milli>(t2 - t0).count();
        maxMs = std::max(maxMs, total);
        maxUpdateMs = std::max(maxUpdateMs, update);
        sumMs += total;
        over16 += total > 16.0;
        ++frames;
    }
    /// The figures so far belong to the first (cold) pass: its screen's texts are rastered for
    /// the first time.
    void EndCold() {
        coldMaxMs = maxMs;
        coldMaxUpdateMs = maxUpdateMs;
        maxMs = maxUpdateMs = sumMs = 0;
        over16 = frames = 0;
    }
    void Report(benchmark::State& state) const {
        state.counters["cold_max_frame_ms"] = coldMaxMs;
        state.counters["cold_max_update_ms"] = coldMaxUpdateMs;
        state.counters["max_frame_ms"] = maxMs;
        state.counters["max_update_ms"] = maxUpdateMs;
        state.counters["mean_frame_ms"] = frames ? sumMs / frames : 0;
        state.counters["frames_over_16ms"] = over16;
        state.counters["frames"] = frames;
    }

    runtest::GameRun game;
    engine::App& app = game.app();
    engine::RenderSystem* rs = nullptr;
    double maxMs = 0, maxUpdateMs = 0, sumMs = 0, coldMaxMs = 0, coldMaxUpdateMs = 0;
    int over16 = 0, frames = 0;
};

/// The same frames of a run going on (the character turning, nothing else), for the drawing's
/// own cost on this machine.
void BM_YandinSteadyRun(benchmark::State& state) {
    YandinRun run(0);
    for (auto _ : state)
        for (int i = 0; i < 72; ++i) run.Frame();
    run.Report(state);
}
BENCHMARK(BM_YandinSteadyRun)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Death to screen: from the death to the screen standing (1.2 s), then a continue puts the
/// run back for the next iteration. Argument 1: the offer (an advertisement is loaded);
/// 0: the plain screen.
void BM_YandinDeathToScreen(benchmark::State& state) {
    const bool offer = state.range(0) == 1;
    YandinRun run(offer ? 1 : 0);
    for (int i = 0;
         i < 300 && offer &&
         !(AdMobManager::instance() && AdMobManager::instance()->_devamEtRewardedAdReklamVarMi());
         ++i)
        run.app.RunFrame();
    for (auto _ : state) {
        Manager& m = *Manager::instance;
        m.oyuniciScore = 20;
        m.YANDIN();
        for (int i = 0; i < 72; ++i) run.Frame();
        YandinPanelKod& yandin = *YandinPanelKod::instance();
        const bool shown = offer ? yandin.reklamliYandinCanvasKod->acik()
                                 : yandin.reklamsizYandinCanvasKod->acik();
        if (!shown) {
            state.SkipWithError("the screen did not open");
            return;
        }
        // The flag allows one continue a run; the bench continues every iteration.
        inGameCanvasManagerKod::erisim->ReklamIzleDevamKULLANILDI = false;
        yandin.YandinPanelDevamEt_ReklamIzlendi();
        inGameCanvasManagerKod::erisim->ReklamIzleDevamKULLANILDI = false;
        for (int i = 0; i < 30; ++i) run.app.RunFrame();
        if (!run.coldMaxMs) run.EndCold();
    }
    run.Report(state);
}
BENCHMARK(BM_YandinDeathToScreen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Restart: from the restart button on the plain screen until the new run turns on its first
/// circle with the fade gone.
void BM_YandinRestart(benchmark::State& state) {
    YandinRun run(0);
    for (auto _ : state) {
        Manager::instance->oyuniciScore = 20;
        Manager::instance->YANDIN();
        for (int i = 0; i < 72; ++i) run.app.RunFrame();
        const Manager* old = Manager::instance;
        YandinPanelKod::instance()->YandinYenidenBaslaBtnErisim();
        for (int i = 0; i < 900 && (Manager::instance == old || !run.Turning()); ++i) run.Frame();
        if (Manager::instance == old) {
            state.SkipWithError("the scene was not reloaded");
            return;
        }
        if (!run.coldMaxMs) run.EndCold();
    }
    run.Report(state);
}
BENCHMARK(BM_YandinRestart)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
