// Benchmark entry point with a counting global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/Allocations.h"

namespace {
std::atomic<std::uint64_t> allocations{0};
}

std::uint64_t bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    // The game services' sign-in off, as the tests run the game: a fresh data folder would
    // otherwise show the name screen over the first menu, and the whole-run benchmarks would
    // time a menu the bot never leaves. Set the variable to override.
    setenv("YORUNGE_GAME_SERVICES_SIGN_IN", "off", /*overwrite=*/0);
    // Network time asks a closed local port, as in the tests: no benchmark reaches a host
    // outside this machine (the shipped setting names one).
    setenv("YORUNGE_WORLD_TIME_HOST", "127.0.0.1:9", /*overwrite=*/0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
