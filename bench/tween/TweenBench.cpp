// Tween update cost against a hand-written loop of the same eased values, and the allocation
// count of the paths that must allocate nothing (restart of a kept tween, pool reuse).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Allocations.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenUpdate10k(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i, 2.0f + 0.001f * i)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1);
    }
    tweens.Update(UpdateGroup::Scaled, kFrame);  // start them all
    for (auto _ : state) {
        tweens.Update(UpdateGroup::Scaled, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMicrosecond);

// The same values by hand: per value a clock, a wrap at the cycle's end and the ease.
void BM_TweenHandLoop10k(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f), pos(kCount, 0.0f), start(kCount, 0.0f), change(kCount),
        duration(kCount);
    for (int i = 0; i < kCount; ++i) {
        change[i] = 1.0f + i;
        duration[i] = 2.0f + 0.001f * i;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            float p = pos[i] + kFrame;
            if (p >= duration[i]) p -= duration[i];
            pos[i] = p;
            values[i] = start[i] + change[i] * EaseValue(Ease::OutQuad, p, duration[i]);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenHandLoop10k)->Unit(benchmark::kMicrosecond);

// A pop made once, kept after completion and restarted again and again, with callbacks.
void BM_RestartKeptTween(benchmark::State& state) {
    TweenManager tweens;
    float v = 0;
    int completes = 0;
    Tween pop = tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 0.85f, 0.1f)
                    .SetEase(Ease::InSine)
                    .SetAutoKill(false)
                    .OnComplete([&completes] { ++completes; });
    for (int i = 0; i < 10; ++i) tweens.Update(UpdateGroup::Scaled, kFrame);
    pop.Restart();
    tweens.Update(UpdateGroup::Scaled, kFrame);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        pop.Restart();
        for (int i = 0; i < 8; ++i)
            tweens.Update(UpdateGroup::Scaled, kFrame);  // through completion
    }
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
    benchmark::DoNotOptimize(completes);
}
BENCHMARK(BM_RestartKeptTween);

// Recyclable tweens made, played to their end (auto-kill) and made again from the pool.
void BM_TweenRecyclablePoolReuse(benchmark::State& state) {
    TweenManager tweens;
    tweens.settings().defaultRecyclable = true;
    float v[4] = {};
    auto burst = [&] {
        for (float& x : v)
            tweens.To<float>([&x] { return x; }, [&x](float y) { x = y; }, 1, 0.05f)
                .SetDelay(0.01f)
                .OnComplete([&x] { x = 0; });
        for (int i = 0; i < 5; ++i) tweens.Update(UpdateGroup::Scaled, kFrame);
    };
    burst();  // warm-up fills the pool
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) burst();
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
    state.counters["pooled"] = static_cast<double>(tweens.PooledCount());
}
BENCHMARK(BM_TweenRecyclablePoolReuse);

}  // namespace
