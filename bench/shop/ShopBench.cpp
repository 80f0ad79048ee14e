// The shop in the headless game drawn with the software renderer at 1080x2340: the longest
// frame (update and draw) of opening it the first time and again after it was released,
// from the tap to the last cell of the grid; a drag over the character grid and its coasting,
// with the longest frame and heap allocations per frame after a warm-up drag; and the resident
// memory before the shop, with both tabs built, and after it closed and was released. Frames
// are reported whole and as their update alone: at this size SDL's software renderer's drawing
// is most of a frame, on every screen alike.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/app/Memory.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UIManager.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// Resident set size now, KiB (from /proc/self/statm), after handing the allocator's free
/// pages back, so that what is measured is what is held.
long RssKib() {
    malloc_trim(0);
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Game {
    testutil::TempFolder data;
    std::unique_ptr<engine::App> app;

    Game() {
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
                               .screenshot = (data.path() / "last.png").string()});
        engine::InstallPlatform(*app, app->options());
        yorunge::InstallGame(*app);
        app->scenes().LoadSceneAsync("preload");
        for (int i = 0; i < 600 && !InMenu(); ++i) app->RunFrame();
        // The covers' raster is collected as a window collects it, never waited for.
        TemaData::Current()->headlessBekler = false;
        Frame();
    }
    static bool InMenu() {
        return UIManager::instance() && GameManager::instance() &&
               GameManager::instance()->menuState == MenuState::MainMenu;
    }
    /// One frame updated and drawn; its update alone (the game's work, without the software
    /// renderer's drawing) is kept in lastUpdateMs.
    double Frame() {
        const auto t0 = Clock::now();
        app->RunFrame();
        lastUpdateMs = Ms(Clock::now() - t0);
        app->GetSystem<engine::RenderSystem>()->Draw();
        return Ms(Clock::now() - t0);
    }
    double lastUpdateMs = 0;
    double maxUpdateMs = 0;
    static ShopManagerUI* Shop() {
        return dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
    }
    /// Opens the shop and runs frames until its grid is whole and the fade is over; the
    /// longest of those frames.
    double Open() {
        AdressableKontrol::erisim()->ShopCanvasREF_OlusturSil(true);
        double longest = 0;
        maxUpdateMs = 0;
        for (int f = 0; f < 120; ++f) {
            longest = std::max(longest, Frame());
            maxUpdateMs = std::max(maxUpdateMs, lastUpdateMs);
            ShopManagerUI* s = Shop();
            if (s && s->shopManager->karakterListesiBitti() && !s->isBackButonTweenBekle()) break;
        }
        return longest;
    }
    void Close() {
        if (ShopManagerUI* s = Shop()) s->CanvasAC_KAPAT(false);
        for (int f = 0; f < 30; ++f) Frame();
    }
};

void BM_ShopOpenFirstAndAgain(benchmark::State& state) {
    double first = 0, again = 0, firstUpdate = 0, againUpdate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Game g;
        state.ResumeTiming();
        first = std::max(first, g.Open());
        firstUpdate = std::max(firstUpdate, g.maxUpdateMs);
        g.Close();
        again = std::max(again, g.Open());
        againUpdate = std::max(againUpdate, g.maxUpdateMs);
        state.PauseTiming();
        g.app.reset();
        state.ResumeTiming();
    }
    state.counters["first_open_max_frame_ms"] = first;
    state.counters["again_open_max_frame_ms"] = again;
    state.counters["first_open_max_update_ms"] = firstUpdate;
    state.counters["again_open_max_update_ms"] = againUpdate;
}
BENCHMARK(BM_ShopOpenFirstAndAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

// One drag of the grid: down, 24 moves of 30 px upward, up, then 30 frames of coasting.
void BM_ShopGridScroll(benchmark::State& state) {
    Game g;
    g.Open();
    ShopManagerUI* shop = Game::Shop();
    const engine::Rect r = engine::RectOf(shop->karakterScrollRect->node())->ScreenBounds();
    const engine::Vec2 start{r.x + r.width / 2, r.y + r.height * 0.3f};
    engine::Input& input = *engine::Input::Current();
    double longestUpdate = 0;
    auto drag = [&](double& longest, std::uint64_t& allocs, std::int64_t& frames) {
        auto frame = [&] {
            const std::uint64_t before = bench::AllocationCount();
            longest = std::max(longest, g.Frame());
            longestUpdate = std::max(longestUpdate, g.lastUpdateMs);
            allocs += bench::AllocationCount() - before;
            ++frames;
        };
        input.PointerDown(0, start);
        frame();
        for (int i = 1; i <= 24; ++i) {
            input.PointerMove(0, {start.x, start.y + 30.0f * static_cast<float>(i)});
            frame();
        }
        input.PointerUp(0, {start.x, start.y + 720});
        frame();
        for (int i = 0; i < 30; ++i) frame();
    };
    double warmLongest = 0;
    std::uint64_t warmAllocs = 0;
    std::int64_t warmFrames = 0;
    drag(warmLongest, warmAllocs, warmFrames);
    double longest = 0;
    longestUpdate = 0;
    std::uint64_t allocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) drag(longest, allocs, frames);
    state.counters["max_frame_ms"] = longest;
    state.counters["max_update_ms"] = longestUpdate;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["scroll_range"] = shop->karakterScrollRect->scrollRange();
}
BENCHMARK(BM_ShopGridScroll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ShopResidentMemory(benchmark::State& state) {
    long before = 0, open = 0, after = 0;
    double texBefore = 0, texAfter = 0;
    for (auto _ : state) {
        Game g;
        for (int f = 0; f < 60; ++f) g.Frame();
        before = RssKib();
        texBefore = static_cast<double>(
                        g.app->GetSystem<engine::RenderSystem>()->device().liveTextureBytes()) /
                    1024;
        g.Open();
        Game::Shop()->temaShopAc();
        for (int f = 0; f < 30; ++f) g.Frame();
        open = RssKib();
        g.Close();
        for (int f = 0; f < 30; ++f) g.Frame();
        after = RssKib();
        for (int cycle = 0; cycle < 3; ++cycle) {
            g.Open();
            Game::Shop()->temaShopAc();
            for (int f = 0; f < 30; ++f) g.Frame();
            g.Close();
            for (int f = 0; f < 30; ++f) g.Frame();
            state.counters["rss_after_cycle" + std::to_string(cycle + 2) + "_kib"] =
                static_cast<double>(RssKib());
        }
        auto& dev = g.app->GetSystem<engine::RenderSystem>()->device();
        texAfter = static_cast<double>(dev.liveTextureBytes()) / 1024;
    }
    state.counters["texture_kib_before"] = texBefore;
    state.counters["texture_kib_after"] = texAfter;
    state.counters["rss_before_kib"] = static_cast<double>(before);
    state.counters["rss_open_kib"] = static_cast<double>(open);
    state.counters["rss_after_kib"] = static_cast<double>(after);
    state.counters["after_minus_before_kib"] = static_cast<double>(after - before);
    state.counters["peak_rss_kib"] = static_cast<double>(engine::PeakRssKib());
}
BENCHMARK(BM_ShopResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
