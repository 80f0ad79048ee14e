// Start-up and screens of the headless game drawn with the software renderer: the time to the
// first frame drawn and to the main menu taking touches (work only: the loading bar's own
// pacing, at least 1.6 s of real time by design, is not counted), the main-thread time of
// opening each on-demand screen the first time and again, and heap allocations per frame of an
// idle main menu.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Game {
    testutil::TempFolder own;
    std::unique_ptr<engine::App> app;

    /// `software`: drawn by SDL's software renderer (every pixel filled on this thread); else
    /// the headless device, which fills nothing, so the frames cost only the game's and the
    /// engine's own work (scene builds, layout, text rasters, atlases, draw lists). `folder`:
    /// a data folder of an earlier game (its save and its glyphs to warm up), else a new one.
    explicit Game(bool software = true, const testutil::TempFolder* folder = nullptr) {
        const testutil::TempFolder& data = folder ? *folder : own;
        Manager::CameraSize = -1;
        Manager::CameraAspect = -1;
        app = std::make_unique<engine::App>(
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
    }
    static bool InMenu() {
        return UIManager::instance() && GameManager::instance() &&
               GameManager::instance()->menuState == MenuState::MainMenu;
    }
    void Draw() { app->GetSystem<engine::RenderSystem>()->Draw(); }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// From the App's creation to the first frame drawn, and to the menu's first drawn frame,
// counting each frame's update and draw (the bar's wait runs as frames that cost little).
void BM_ScreensTimeToFirstFrameAndMenu(benchmark::State& state) {
    double first = 0, menu = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Game g;
        g.app->RunFrame();
        g.Draw();
        first = Ms(Clock::now() - t0);
        // The bar's frames are idle waiting; only their work counts.
        double work = first;
        for (int i = 0; i < 600 && !Game::InMenu(); ++i) {
            const auto f0 = Clock::now();
            g.app->RunFrame();
            g.Draw();
            work += Ms(Clock::now() - f0);
        }
        const auto f0 = Clock::now();
        g.app->RunFrame();
        g.Draw();
        menu = work + Ms(Clock::now() - f0);
        state.PauseTiming();
        g.app.reset();
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = first;
    state.counters["menu_ms"] = menu;
}
BENCHMARK(BM_ScreensTimeToFirstFrameAndMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

// A game played as far as every screen opened once and a run's first second, drawn, so that
// its data folder keeps the glyphs its texts rendered: the next game there warms them up.
void PlayOnce(const testutil::TempFolder& folder) {
    Game g(true, &folder);
    for (int i = 0; i < 600 && !Game::InMenu(); ++i) g.app->RunFrame();
    g.app->RunFrame();
    g.Draw();
    void (AdressableKontrol::*opens[])(bool) = {
        &AdressableKontrol::AyarlarCanvasREF_OlusturSil,
        &AdressableKontrol::ShopCanvasREF_OlusturSil,
        &AdressableKontrol::DailyMissionCanvasREF_OlusturSil,
        &AdressableKontrol::ChestCanvasREF_OlusturSil,
        &AdressableKontrol::HediyeCoinCanvasREF_OlusturSil,
        &AdressableKontrol::LeaderboardCanvasREF_OlusturSil};
    for (auto open : opens) {
        (AdressableKontrol::erisim()->*open)(true);
        for (int f = 0; f < 16; ++f) {
            g.app->RunFrame();
            g.Draw();
        }
        (AdressableKontrol::erisim()->*open)(false);
        for (int f = 0; f < 20; ++f) g.app->RunFrame();
    }
    UIManager::instance()->playGame();
    for (int f = 0; f < 60; ++f) {
        g.app->RunFrame();
        g.Draw();
    }
}

// Each on-demand screen opening, the first time (built from its template) and again after it
// was released (or kept): the longest frame of its opening fade, drawn, and the opening frame's
// update alone (the build and the layout, without drawing).
void OpenOnDemandFirstAndAgain(benchmark::State& state, bool software, bool warmed = false) {
    struct Ekran {
        const char* name;
        void (AdressableKontrol::*open)(bool);
    };
    const Ekran screens[] = {
        {"settings", &AdressableKontrol::AyarlarCanvasREF_OlusturSil},
        {"shop", &AdressableKontrol::ShopCanvasREF_OlusturSil},
        {"missions", &AdressableKontrol::DailyMissionCanvasREF_OlusturSil},
        {"chest", &AdressableKontrol::ChestCanvasREF_OlusturSil},
        {"gift", &AdressableKontrol::HediyeCoinCanvasREF_OlusturSil},
        {"boards", &AdressableKontrol::LeaderboardCanvasREF_OlusturSil},
    };
    double worst[6][2] = {};
    // A frame with the screen fully open (after its fade), over a menu that stands still.
    double open[6][2] = {};
    // The opening frame without its drawing: building the screen and laying it out.
    double update[6][2] = {};
    for (auto _ : state) {
        state.PauseTiming();
        testutil::TempFolder folder;
        if (warmed) PlayOnce(folder);
        Game g(software, &folder);
        for (int i = 0; i < 600 && !Game::InMenu(); ++i) g.app->RunFrame();
        g.app->RunFrame();
        g.Draw();
        state.ResumeTiming();
        for (int s = 0; s < 6; ++s)
            for (int round = 0; round < 2; ++round) {
                double longest = 0;
                const auto t0 = Clock::now();
                (AdressableKontrol::erisim()->*screens[s].open)(true);
                g.app->RunFrame();
                update[s][round] = std::max(update[s][round], Ms(Clock::now() - t0));
                g.Draw();
                longest = Ms(Clock::now() - t0);
                for (int f = 0; f < 15; ++f) {
                    const auto f0 = Clock::now();
                    g.app->RunFrame();
                    g.Draw();
                    longest = std::max(longest, Ms(Clock::now() - f0));
                }
                worst[s][round] = std::max(worst[s][round], longest);
                const auto o0 = Clock::now();
                for (int f = 0; f < 10; ++f) {
                    g.app->RunFrame();
                    g.Draw();
                }
                open[s][round] = std::max(open[s][round], Ms(Clock::now() - o0) / 10);
                (AdressableKontrol::erisim()->*screens[s].open)(false);
                for (int f = 0; f < 20; ++f) g.app->RunFrame();
            }
        state.PauseTiming();
        g.app.reset();
        state.ResumeTiming();
    }
    for (int s = 0; s < 6; ++s) {
        state.counters[std::string(screens[s].name) + "_first_ms"] = worst[s][0];
        state.counters[std::string(screens[s].name) + "_again_ms"] = worst[s][1];
        state.counters[std::string(screens[s].name) + "_first_update_ms"] = update[s][0];
        state.counters[std::string(screens[s].name) + "_again_update_ms"] = update[s][1];
        state.counters[std::string(screens[s].name) + "_open_frame_ms"] = open[s][1];
    }
}
void BM_ScreensOpenOnDemandFirstAndAgain(benchmark::State& state) {
    OpenOnDemandFirstAndAgain(state, true);
}
BENCHMARK(BM_ScreensOpenOnDemandFirstAndAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
// The same openings on a device that fills no pixels: the main thread's own work of a frame.
void BM_ScreensOpenOnDemandWorkOnly(benchmark::State& state) {
    OpenOnDemandFirstAndAgain(state, false);
}
BENCHMARK(BM_ScreensOpenOnDemandWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
// The same after a game in the same data folder: its texts' glyphs warmed up while loading.
void BM_ScreensOpenOnDemandWarmedUp(benchmark::State& state) {
    OpenOnDemandFirstAndAgain(state, true, true);
}
BENCHMARK(BM_ScreensOpenOnDemandWarmedUp)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ScreensOpenOnDemandWarmedUpWorkOnly(benchmark::State& state) {
    OpenOnDemandFirstAndAgain(state, false, true);
}
BENCHMARK(BM_ScreensOpenOnDemandWarmedUpWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frames of a run started from the menu: the first one (its update and draw) and
// the longest of its first second, next to a frame of the same run later on.
void FirstRunFrames(benchmark::State& state, bool software, bool warmed = false) {
    double first = 0, longest = 0, later = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testutil::TempFolder folder;
        if (warmed) PlayOnce(folder);
        Game g(software, &folder);
        for (int i = 0; i < 600 && !Game::InMenu(); ++i) g.app->RunFrame();
        for (int i = 0; i < 3; ++i) {
            g.app->RunFrame();
            g.Draw();
        }
        state.ResumeTiming();
        UIManager::instance()->playGame();
        auto t0 = Clock::now();
        g.app->RunFrame();
        g.Draw();
        first = std::max(first, Ms(Clock::now() - t0));
        for (int f = 1; f < 60; ++f) {
            t0 = Clock::now();
            g.app->RunFrame();
            g.Draw();
            longest = std::max(longest, Ms(Clock::now() - t0));
        }
        t0 = Clock::now();
        for (int f = 0; f < 10; ++f) {
            g.app->RunFrame();
            g.Draw();
        }
        later = std::max(later, Ms(Clock::now() - t0) / 10);
        state.PauseTiming();
        g.app.reset();
        state.ResumeTiming();
    }
    state.counters["first_run_frame_ms"] = first;
    state.counters["longest_of_first_second_ms"] = longest;
    state.counters["later_frame_ms"] = later;
}
void BM_ScreensFirstRunFrames(benchmark::State& state) {
    FirstRunFrames(state, true);
}
BENCHMARK(BM_ScreensFirstRunFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ScreensFirstRunFramesWorkOnly(benchmark::State& state) {
    FirstRunFrames(state, false);
}
BENCHMARK(BM_ScreensFirstRunFramesWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ScreensFirstRunFramesWarmedUp(benchmark::State& state) {
    FirstRunFrames(state, true, true);
}
BENCHMARK(BM_ScreensFirstRunFramesWarmedUp)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ScreensFirstRunFramesWarmedUpWorkOnly(benchmark::State& state) {
    FirstRunFrames(state, false, true);
}
BENCHMARK(BM_ScreensFirstRunFramesWarmedUpWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// An idle main menu: heap allocations per frame (updated and drawn). The menu's first drawn
// frame rasterises every text and is left out: counted in, its hundred-odd allocations read as
// an idle menu allocating every frame.
void BM_ScreensIdleMenuFrame(benchmark::State& state) {
    Game g;
    for (int i = 0; i < 600 && !Game::InMenu(); ++i) g.app->RunFrame();
    for (int i = 0; i < 120; ++i) {
        g.app->RunFrame();
        g.Draw();
    }
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        g.app->RunFrame();
        g.Draw();
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ScreensIdleMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
