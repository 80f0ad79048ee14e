// The game's dispatcher against a plain loop of virtual calls, an idle scene's frame, and the
// heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "game/core/UpdateManager.h"

namespace {

struct Counter : Kivra::IUpdateManager {
    float sum = 0;
    // Not inlinable, like a real subscriber, so both loops pay for a real call.
    __attribute__((noinline)) void OnUpdate(float dt) override { sum += dt; }
};

// A scene with 1000 subscribers, shared by both loops so they call the same objects. The manager
// is handed raw pointers; subs owns each Counter on the heap, so the addresses hold while the
// vector grows.
struct DispatchFixture {
    engine::App app{engine::AppOptions{.headless = true}};
    Kivra::UpdateManager* um = nullptr;
    std::vector<std::unique_ptr<Counter>> subs;
    DispatchFixture() {
        um = &app.scenes().CreateScene("s").CreateNode("um").AddComponent<Kivra::UpdateManager>();
        for (int i = 0; i < 1000; ++i) {
            subs.push_back(std::make_unique<Counter>());
            um->AddUpdate(subs.back().get());
        }
        // Runs a whole frame before timing, which keeps first-frame work out of the measurement.
        app.RunFrame();
    }
};

void BM_DispatcherPass1000(benchmark::State& state) {
    DispatchFixture f;
    for (auto _ : state) f.um->RunUpdate();
    benchmark::DoNotOptimize(f.subs[0]->sum);
}
BENCHMARK(BM_DispatcherPass1000);

void BM_PlainVirtualLoop1000(benchmark::State& state) {
    DispatchFixture f;
    std::vector<Kivra::IUpdateManager*> plain;
    for (auto& s : f.subs) plain.push_back(s.get());
    for (auto _ : state) {
        const float dt = engine::App::Current().time().deltaTime;
        // The test reads i before decrementing it, so the body sees 999 down to 0 and the unsigned
        // index is never used after wrapping.
        for (std::size_t i = plain.size(); i-- > 0;) plain[i]->OnUpdate(dt);
    }
    benchmark::DoNotOptimize(f.subs[0]->sum);
}
BENCHMARK(BM_PlainVirtualLoop1000);

// Overrides nothing, so a node carrying it shows the cost of merely being in the scene.
struct Idle : engine::Component {};

void BM_FrameWith1000IdleNodes(benchmark::State& state) {
    engine::App app(engine::AppOptions{.headless = true});
    engine::Scene& scene = app.scenes().CreateScene("s");
    scene.CreateNode("um").AddComponent<Kivra::UpdateManager>();
    for (int i = 0; i < 1000; ++i) scene.CreateNode("idle").AddComponent<Idle>();
    for (int i = 0; i < 10; ++i) app.RunFrame();
    // Read after ten warm-up frames, so scene building and early buffer growth are not counted.
    // With 50 allocations over 1000 timed frames the counter would show 0.05.
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith1000IdleNodes);

}  // namespace
