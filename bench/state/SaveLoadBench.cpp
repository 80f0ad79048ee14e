// A save and a load of a full record against the JSON work alone: how much the cipher and the
// file add. Figures in microseconds; allocations per iteration as a counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/Allocations.h"
#include "bench/BenchFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "game/state/AESsifreleme.h"
#include "game/state/BuildSettings.h"
#include "game/state/SaveLoad.h"

namespace {

// Builds the record that each benchmark in this file encodes, parses, saves or loads, so their
// figures can be set against each other. Filling both item lists and the countdown list matters
// because their entries lengthen the JSON; changing the counts here shifts every figure.
GameData FullRecord() {
    GameData g;
    std::int32_t coins = 98765;
    g.CoinArtir(coins);
    g.highscore = 412;
    g.level = 23;
    g.totalScore = 182734;
    g.chestKeySayi = 2;
    for (int i = 0; i < 12; ++i) g.karakterDataList.alinanItemlerIDRef.push_back(1000 + i);
    for (int i = 0; i < 6; ++i) g.temaDataList.alinanItemlerIDRef.push_back(2000 + i);
    // The selected ids are among the owned ones pushed above: 1004 lies in 1000 to 1011, and 2002
    // in 2000 to 2005.
    g.karakterDataList._secilenItemID = 1004;
    g.temaDataList._secilenItemID = 2002;
    g.SetCoinAdedi(2);
    g.harikaAtisSayiIstatistik = 1203;
    g.maxYapilanKomboSayiIstatistik = 14;
    g.doubleAtisSayiIstatistik = 88;
    g.normalAtisSayiIstatistik = 5021;
    g.tegetAtisSayiIstatistik = 640;
    g.deliksizAtisSayiIstatistik = 77;
    g.currentMissionDataSOWrapper =
        CurrentMissionDataSOWrapper{5, 12, MissionAktiflikDurumu::MissionAktif};
    g.countDownSOWrapperList = {{-2137417746, "12/23/2025 11:41:07"},
                                {3, "12/24/2025 09:00:00"},
                                {4, "12/23/2025 18:30:00"}};
    return g;
}

/// A data folder on tmpfs (so the figure is the game's work plus one fsync'd rename, not the
/// disk), the store and the cipher configured on it, and one save already made.
struct SaveFolder {
    SaveFolder() {
        dir = bench::MakeBenchFolder("yorunge-bench-");
        store = std::make_unique<engine::KeyValueStore>(dir / "prefs.json");
        // The store has to exist before this call, which takes it by reference, and the cipher is
        // configured before the first save below.
        AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, *store);
        SaveLoad::Configure({.dataFolder = dir, .store = store.get()});
        // The record member is declared last but is still built before this constructor body runs,
        // so the save already holds the full data. BM_StateLoadGame relies on it, as it makes no
        // save itself.
        SaveLoad::SaveGame(record);
    }
    ~SaveFolder() {
        // Both configurations are dropped while the store is still alive, since members are
        // destroyed only after this body ends.
        AESsifreleme::Unconfigure();
        SaveLoad::Configure({});
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the process.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::KeyValueStore> store;
    GameData record = FullRecord();
};

// Takes the growth of the allocation count since before, and kAvgIterations divides it by the
// iterations run: 3000 allocations over 1000 iterations show as 3. Callers read before after their
// setup, so that setup is not counted.
void Allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_StateJsonEncodeOnly(benchmark::State& state) {
    const GameData g = FullRecord();
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::KayitJson(g));
    Allocations(state, before);
}
BENCHMARK(BM_StateJsonEncodeOnly)->Unit(benchmark::kMicrosecond);

void BM_StateJsonParseOnly(benchmark::State& state) {
    const std::string json = SaveLoad::KayitJson(FullRecord());
    // One record is reused, so iterations after the first parse into an already filled object.
    GameData g;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::JsonKayitaUygula(json, g));
    Allocations(state, before);
}
BENCHMARK(BM_StateJsonParseOnly)->Unit(benchmark::kMicrosecond);

// The JSON is encoded inside the timed loop, so the cipher's share is this time less that of
// BM_StateJsonEncodeOnly.
void BM_StateEncipherOnly(benchmark::State& state) {
    SaveFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(AESsifreleme::AESEncryption(SaveLoad::KayitJson(folder.record)));
}
BENCHMARK(BM_StateEncipherOnly)->Unit(benchmark::kMicrosecond);

void BM_StateSaveGame(benchmark::State& state) {
    SaveFolder folder;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::SaveGame(folder.record));
    Allocations(state, before);
}
BENCHMARK(BM_StateSaveGame)->Unit(benchmark::kMicrosecond);

void BM_StateLoadGame(benchmark::State& state) {
    SaveFolder folder;
    // Loads go into a separate record, leaving the folder's own untouched.
    GameData g;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoad::LoadGame(g));
    Allocations(state, before);
}
BENCHMARK(BM_StateLoadGame)->Unit(benchmark::kMicrosecond);

}  // namespace
