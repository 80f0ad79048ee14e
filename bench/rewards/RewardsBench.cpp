// The rewards' steady paths: one countdown tick over every registered countdown with a display
// following each, and one mission progress report (both should allocate nothing); and the
// headless game's frame time while its network-time request waits on a slow local server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Node.h"
#include "game/core/UpdateManager.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/rewards/CountDownComponent.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/rewards/MisDataSoComponent.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/rewards/TimeServer.h"

namespace {

using Kivra::Countdown::CountDownComponent;
using Kivra::Countdown::CountDownManagerSO;
using Kivra::Countdown::CountDownSO;

// Every countdown of the game's designer file plus extra ones, each running and followed by a
// display that rewrites its text on every tick, as the menu's and the screens' displays do.
void BM_CountdownTickAllRegistered(benchmark::State& state) {
    Kivra::WorldTimeAPI::Configure({});
    // Outlives the app, whose scene holds the displays that follow its countdowns.
    engine::DataAssetRegistry assets;
    auto& registry = assets.Add<CountDownManagerSO>();
    assets.LoadAll(engine::AssetDir() / "data");
    engine::App app(engine::AppOptions{.headless = true});
    engine::Scene& scene = app.scenes().CreateScene("s");
    scene.CreateNode("um").AddComponent<Kivra::UpdateManager>();
    const int extra = static_cast<int>(state.range(0)) - registry.soTypesDictionary.Count();
    for (int i = 0; i < extra; ++i) {
        auto cd = std::make_unique<CountDownSO>("extra");
        cd->id = 5000 + i;
        cd->eklenecekSaniye = 1;
        registry.Register(std::move(cd));
    }
    for (const auto& e : registry.soTypesDictionary.list) {
        // Long enough never to finish while the benchmark ticks a second per iteration.
        e.Value->eklenecekSaniye = 4'000'000'000LL;
        registry.CreateCountDown(e.Value);
        auto& display = scene.CreateNode("display").AddComponent<CountDownComponent>();
        display.countDownSOType = e.Value;
        display.registry = &registry;
    }
    app.RunFrame();  // the displays' first frame subscribes them
    registry.Tick(1.0f);
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t ticks = 0;
    for (auto _ : state) {
        registry.Tick(1.0f);
        ++ticks;
    }
    // Read before the counters are written: their first insertion allocates.
    const std::uint64_t allocs = bench::AllocationCount() - before;
    state.counters["allocs_per_tick"] = static_cast<double>(allocs) / static_cast<double>(ticks);
    state.counters["countdowns"] = static_cast<double>(registry.SoListLength());
}
BENCHMARK(BM_CountdownTickAllRegistered)->Arg(3)->Arg(32);

// A landing reported to the current mission of the game's chain, with the menu marker bound.
void BM_MissionProgressReport(benchmark::State& state) {
    engine::DataAssetRegistry assets;
    auto& registry = assets.Add<CountDownManagerSO>();
    auto& chain = assets.Add<DailyMissionManagerSO>();
    auto& marker = assets.Add<Kivra::GameEventBool>("marker");
    assets.LoadAll(engine::AssetDir() / "data");
    chain.Bind(&registry, &marker);
    chain.SO_Awake(GameData{});
    MissionDataSO* m = chain.GetCurrentMisData();
    m->missionHedefMiktar = 2'000'000'000;
    MisDataSoComponent raise;
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t reports = 0;
    for (auto _ : state) {
        raise.MissionRaise(1, m);
        ++reports;
    }
    const std::uint64_t allocs = bench::AllocationCount() - before;
    benchmark::DoNotOptimize(m->missionYapilanMiktar);
    state.counters["allocs_per_report"] =
        static_cast<double>(allocs) / static_cast<double>(reports);
}
BENCHMARK(BM_MissionProgressReport);

// The real game from preload to the menu and on, headless, while its one network-time request
// waits on a server that never answers in time (the client gives up after 2 s).
void BM_FramesWhileNetworkTimeWaitsOnASlowServer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        rewardstest::TimeServer server(rewardstest::TimeServer::Mode::Slow);
        setenv("YORUNGE_WORLD_TIME_HOST", server.host().c_str(), 1);
        setenv("YORUNGE_WORLD_TIME_TIMEOUT_MS", "2000", 1);
        testutil::TempFolder data;
        Manager::CameraSize = -1;
        Manager::CameraAspect = -1;
        auto app =
            std::make_unique<engine::App>(engine::AppOptions{.headless = true,
                                                             .seed = 7,
                                                             .seedGiven = true,
                                                             .width = 1080,
                                                             .height = 1920,
                                                             .dataDir = data.path().string()});
        engine::InstallPlatform(*app, app->options());
        yorunge::InstallGame(*app);
        app->scenes().LoadSceneAsync("preload");
        // Start-up (scene builds, atlases) is not what is measured: frames from the menu on.
        for (int i = 0; i < 2000 && !(GameManager::instance() &&
                                      GameManager::instance()->menuState == MenuState::MainMenu);
             ++i)
            app->RunFrame();
        state.ResumeTiming();

        std::vector<double> inFlight, after;
        inFlight.reserve(1 << 22);
        after.reserve(1 << 22);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
            const bool asking = Kivra::WorldTimeAPI::ZamanYukleniyorBekle();
            const auto t0 = std::chrono::steady_clock::now();
            app->RunFrame();
            const double frame =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count();
            // The frame that takes the failure counts as in flight; as many frames after it
            // give the same game's frames without a request.
            (asking ? inFlight : after).push_back(frame);
            if (!asking && after.size() >= inFlight.size()) break;
        }
        state.PauseTiming();
        auto report = [&state](std::vector<double>& ms, const std::string& name) {
            std::sort(ms.begin(), ms.end());
            state.counters["frames_" + name] = static_cast<double>(ms.size());
            state.counters["max_ms_" + name] = ms.empty() ? 0 : ms.back();
            state.counters["p99_ms_" + name] =
                ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        };
        report(inFlight, "in_flight");
        report(after, "after");
        state.counters["network_time_loaded"] = Kivra::WorldTimeAPI::IsTimeLoaded();
        app.reset();
        Kivra::WorldTimeAPI::Configure({});
        // Back to the closed local port the other benchmarks use (bench/main.cpp).
        setenv("YORUNGE_WORLD_TIME_HOST", "127.0.0.1:9", 1);
        unsetenv("YORUNGE_WORLD_TIME_TIMEOUT_MS");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FramesWhileNetworkTimeWaitsOnASlowServer)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
