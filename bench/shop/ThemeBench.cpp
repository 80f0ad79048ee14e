// A theme change in the headless game at 1080x2340, on the main menu over the play field: the
// main thread's longest frame from the change's request until two frames after the new theme is
// on the field (the theme rasters on a worker thread meanwhile), the frame that makes the new
// atlas's textures and redraws every themed object, the request itself, and how long the raster
// took on its thread, which is what a load on the main thread would have stalled a frame for.
// Drawn by SDL's software renderer, and on the headless device (the game's work alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/screens/UIManager.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void ThemeChange(benchmark::State& state, bool software) {
    testutil::TempFolder data;
    Manager::CameraSize = -1;
    Manager::CameraAspect = -1;
    auto app = std::make_unique<engine::App>(
        engine::AppOptions{.headless = true,
                           .seed = 7,
                           .seedGiven = true,
                           .width = 1080,
                           .height = 2340,
                           .sizeGiven = true,
                           .dataDir = data.path().string(),
                           .screenshot = software ? (data.path() / "last.png").string() : ""});
    engine::InstallPlatform(*app, app->options());
    yorunge::InstallGame(*app);
    app->scenes().LoadSceneAsync("preload");
    auto inMenu = [] {
        return UIManager::instance() && GameManager::instance() &&
               GameManager::instance()->menuState == MenuState::MainMenu;
    };
    engine::RenderSystem& render = *app->GetSystem<engine::RenderSystem>();
    auto frame = [&] {
        app->RunFrame();
        if (software) render.Draw();
    };
    for (int i = 0; i < 2000 && !inMenu(); ++i) frame();
    for (int i = 0; i < 30; ++i) frame();
    TemaData& tema = *TemaData::Current();
    // The rasters are collected as a window collects them, never waited for.
    tema.headlessBekler = false;
    const int count = tema.GetTdataLength();
    int next = 1;
    double longest = 0, request = 0, completing = 0, raster = 0, steady = 0;
    int changes = 0;
    for (auto _ : state) {
        const int id = tema.TData[static_cast<std::size_t>(next)].id;
        next = (next + 1) % count;
        const auto t0 = Clock::now();
        tema.TemaDegistir(id);
        request = std::max(request, Ms(Clock::now() - t0));
        double worst = 0, done = 0;
        while (tema.yukleniyor()) {
            // A frame every 16 ms, as a display would ask for them.
            const auto f0 = Clock::now();
            const bool last = !tema.yukleniyor();
            frame();
            const double ms = Ms(Clock::now() - f0);
            worst = std::max(worst, ms);
            if (!tema.yukleniyor() && !last) done = ms;
            std::this_thread::sleep_until(f0 + std::chrono::milliseconds(16));
        }
        raster = std::max(raster, Ms(Clock::now() - t0));
        for (int i = 0; i < 2; ++i) {
            const auto f0 = Clock::now();
            frame();
            const double ms = Ms(Clock::now() - f0);
            worst = std::max(worst, ms);
            steady = std::max(steady, ms);
        }
        longest = std::max(longest, worst);
        completing = std::max(completing, done);
        ++changes;
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["completing_frame_ms"] = completing;
    state.counters["request_ms"] = request;
    state.counters["raster_wall_ms"] = raster;
    state.counters["frame_after_ms"] = steady;
    state.counters["changes"] = changes;
    app.reset();
}

void BM_ThemeChangeDrawn(benchmark::State& state) {
    ThemeChange(state, true);
}
BENCHMARK(BM_ThemeChangeDrawn)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ThemeChangeWorkOnly(benchmark::State& state) {
    ThemeChange(state, false);
}
BENCHMARK(BM_ThemeChangeWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
