// The daily run's ghost and the restart after a death, in the real game headless:
// - BM_GhostFrame: a daily run played by the bot, with (argument 1) and without (0) a ghost
//   racing it (the bot's own first try, recorded beforehand): the game's work a frame and the
//   heap allocations a frame while the run goes on. The difference is the ghost's cost.
// - BM_DeathToPlayableTap: from a death to the first frame at which a tap launches the
//   character again, when the player restarts at once: the plain screen's restart button is
//   tapped the first frame it takes a tap (argument 1), or a run of under two points restarts
//   by itself (argument 0). Reported in simulated seconds (what a player waits) and in the
//   wall time the frames took here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/Allocations.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/HayaletKod.h"
#include "game/layout/Kontroller.h"
#include "game/rewards/GunlukKosu.h"
#include "game/screens/UIManager.h"
#include "game/state/FaderScreenKod.h"
#include "tests/support/GameRun.h"
#include "tools/game/AutoPlayBot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr const char* kDay = "2027-01-05";

runtest::GameRunDef Daily(std::function<void(const fs::path&)> prepare = {}) {
    return {.seed = 7,
            .settings =
                [](BuildSettings& s) {
                    s.Set(BuildSettings::kDailyRunDay, kDay);
                    s.Set(BuildSettings::kSimulatedAdFillRate, "0");
                },
            .prepareData = std::move(prepare)};
}

std::string BotFirstTry() {
    runtest::GameRun g(Daily());
    yorunge::InstallAutoPlay(g.app(), true);
    g.FramesUntil([] { return Manager::instance && Manager::instance->isDead; }, 20000);
    HayaletKod::YazmayiBitir();
    std::ifstream in(HayaletDosyalari::Yol(g.dataDir(), HayaletIzi::Kimin::Kendi, kDay),
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_GhostFrame(benchmark::State& state) {
    const bool ghost = state.range(0) == 1;
    const std::string track = ghost ? BotFirstTry() : std::string();
    double sumMs = 0, maxMs = 0;
    std::uint64_t allocs = 0;
    int frames = 0;
    for (auto _ : state) {
        runtest::GameRun g(Daily([&track](const fs::path& data) {
            if (track.empty()) return;
            fs::create_directories(data / HayaletDosyalari::kKlasor);
            std::ofstream(HayaletDosyalari::Yol(data, HayaletIzi::Kimin::Kendi, kDay),
                          std::ios::binary)
                << track;
        }));
        yorunge::InstallAutoPlay(g.app(), true);
        g.FramesUntil([] { return Manager::instance && GunlukKosu::Aktif(); }, 2000);
        g.Frames(30);
        if (ghost && !(HayaletKod::instance && HayaletKod::instance->yaris())) {
            state.SkipWithError("no ghost raced");
            return;
        }
        // The frames of the first try, while the bot keeps it going.
        while (!Manager::instance->isDead && frames < 100000) {
            const std::uint64_t before = bench::AllocationCount();
            const auto t0 = Clock::now();
            g.app().RunFrame();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            allocs += bench::AllocationCount() - before;
            sumMs += ms;
            maxMs = std::max(maxMs, ms);
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["mean_frame_ms"] = frames ? sumMs / frames : 0;
    state.counters["max_frame_ms"] = maxMs;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_GhostFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

/// A tap in the middle of the screen now would launch the character: it turns on its circle
/// and nothing (a screen, the fader's cover) takes the touch first.
bool Playable(runtest::GameRun& g) {
    const engine::Input* input = engine::Input::Current();
    return Manager::instance && !Manager::instance->isDead && Manager::instance->player &&
           Manager::instance->player->playerState == Hareket::PlayerState::Donuyor && input &&
           !input->IsOverControl(g.ScreenCentre());
}

void BM_DeathToPlayableTap(benchmark::State& state) {
    const bool screen = state.range(0) == 1;
    runtest::GameRun g({.seed = 5, .settings = [](BuildSettings& s) {
                            s.Set(BuildSettings::kSimulatedAdFillRate, "0");
                        }});
    g.ReachMenu();
    g.Frames(5);
    if (UIManager* ui = UIManager::instance()) ui->playGame();
    g.FramesUntil([&g] { return Playable(g); }, 900);
    double worstSim = 0, sumSim = 0, worstWall = 0;
    int n = 0;
    for (auto _ : state) {
        const Manager* run = Manager::instance;
        Manager::instance->oyuniciScore = screen ? 20 : 1;
        const std::uint64_t f0 = g.app().time().frameCount;
        const auto w0 = Clock::now();
        Manager::instance->YANDIN();
        bool tapped = !screen;
        int guard = 0;
        while (!(Manager::instance != run && Playable(g)) && ++guard < 2000) {
            if (!tapped) {
                const auto k = yorunge::KontrolBul(
                    g.app(),
                    "ReklamsizYandinCanvas/icerik/YenidenBaslaButtonHucre/YenidenBaslaButton");
                if (k && k->interactable) {
                    // Down now, up in the next frame: the button acts on the release. A tap
                    // the screen did not take yet (it is still popping in) is tried again.
                    g.Tap(engine::Vec2{k->rect.x + k->rect.width / 2,
                                       k->rect.y + k->rect.height / 2});
                    tapped = FaderScreenKod::instance() && FaderScreenKod::instance()->mesgul();
                    continue;
                }
            }
            g.app().RunFrame();
        }
        if (guard >= 2000) {
            state.SkipWithError("the new run never became playable");
            return;
        }
        const double sim = static_cast<double>(g.app().time().frameCount - f0) / 60.0;
        const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
        worstSim = std::max(worstSim, sim);
        worstWall = std::max(worstWall, wall);
        sumSim += sim;
        ++n;
    }
    state.counters["max_seconds"] = worstSim;
    state.counters["mean_seconds"] = n ? sumSim / n : 0;
    state.counters["max_wall_seconds"] = worstWall;
}
BENCHMARK(BM_DeathToPlayableTap)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
