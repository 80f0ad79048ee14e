// One frame of the run at 1080 × 1920 drawn by SDL's software renderer with everything on
// screen (background, parallax, three circles with obstacles, particles, the trail, the shot
// texts, the score), against the sprites-only frame of the rendering benchmark measured in the
// same run; and the heap allocations of those frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tools/game/GalleryScene.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
/// A landing's effects are replayed this often, so that particles, ring, texts and trail are
/// always on screen.
constexpr int kLandingEvery = 30;

// The rendering benchmark's sprites-only frame: 2,000 rotated, scaled, tinted sprites from the
// gallery atlas over a 1080 × 1920 view. Returns milliseconds per Draw.
double SpritesOnlyFrameMs() {
    AppOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    App app(o);
    RenderSystem* render = &app.AddSystem(
        std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({kWidth, kHeight})));
    auto atlas = Atlas::Load(
        {.folder = yorunge::GalleryAtlasFolder(), .pixelDensity = render->pixelDensity()},
        render->device());
    const char* const pictures[] = {"planet",        "planet_ice", "star_coin",
                                    "obstacle_ball", "character",  "dot"};
    Scene& scene = app.scenes().CreateScene("bench");
    scene.CreateNode("camera").AddComponent<Camera>().SetOrthographicSize(5.4f);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < 2000; ++i) {
        Node& n = scene.CreateNode("s");
        n.SetLocalPosition({(u(rng) - 0.5f) * 6, (u(rng) - 0.5f) * 10.8f});
        n.SetLocalEulerAngles({0, 0, u(rng) * 360});
        const float s = 0.3f + 0.4f * u(rng);
        n.SetLocalScale({s, s, 1});
        auto& sr = n.AddComponent<SpriteRenderer>();
        sr.SetSprite(atlas->Find(pictures[i % 6]));
        sr.SetColor({0.6f + 0.4f * u(rng), 0.6f + 0.4f * u(rng), 0.6f + 0.4f * u(rng), 1});
        sr.SetSortingOrder(i % 7);
    }
    for (int i = 0; i < 3; ++i) render->Draw();
    constexpr int kDraws = 30;
    const auto t0 = Clock::now();
    for (int i = 0; i < kDraws; ++i) render->Draw();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kDraws;
}

/// The real game in a run: the character turning on the first circle with the next two above
/// it, every obstacle out, drawn with the software renderer.
struct RunScene {
    RunScene() {
        Manager::CameraSize = -1;
        Manager::CameraAspect = -1;
        AppOptions o;
        o.headless = true;
        o.seed = 9;
        o.seedGiven = true;
        o.width = kWidth;
        o.height = kHeight;
        o.sizeGiven = true;
        o.dataDir = (data.path() / "data").string();
        o.screenshot = (data.path() / "last.png").string();  // the software renderer
        app = std::make_unique<App>(o);
        InstallPlatform(*app, app->options());
        yorunge::InstallGame(*app);
        app->scenes().LoadSceneAsync("preload");
        for (int i = 0; i < 2000 && !(GameManager::instance() &&
                                      GameManager::instance()->menuState == MenuState::MainMenu);
             ++i)
            app->RunFrame();
        Frames(2);
        const Vec2 centre{kWidth * 0.5f, kHeight * 0.5f};
        Input::Current()->PointerDown(0, centre);
        Frames(1);
        Input::Current()->PointerUp(0, centre);
        for (int i = 0;
             i < 200 && Manager::instance->player->playerState != Hareket::PlayerState::Donuyor;
             ++i)
            Frames(1);
        DaireController& field = *Manager::instance->daireController;
        field.dotLineKactaKac = 1 << 30;
        for (int ring = 0; ring < DaireController::daireListSayisi; ++ring) {
            GezegenKod& g = *field.daireList[ring].gezegenKod;
            g.topEngeller->SetActive(true);
            for (int k = 0; k < GezegenKod::maxTopEngelSayi; ++k)
                if (Node* b = g.topEngel(k)) b->SetActive(k < 2);
        }
        render = app->GetSystem<RenderSystem>();
        render->Draw();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->RunFrame();
    }
    /// What a great-shot landing on the current circle sets off: the scorer, the ring, flash
    /// and pop, particles, the shake and background flash, the texts; and the quick-jump trail.
    void Landing() {
        Hareket& h = *Manager::instance->player;
        AtisController& atis = *Manager::instance->atisController;
        atis.komboAtisBasarili = (++landings % 4) != 0;
        atis.AtisPuanKontrolEt(Manager::instance->daireController->daireList.CurrentItemIndex());
        Hareket::simdikiDairePos = h.colPosition();
        h.daireTweenler->DaireTweenlerBaslat();
        h.seriAtisTrailTest->SetTime(0.6f);
        h.seriAtisTrailTest->SetEmitting(true);
    }
    /// One frame: the game's frame, then drawing it.
    void Frame() {
        app->RunFrame();
        render->Draw();
    }

    testutil::TempFolder data;
    std::unique_ptr<App> app;
    RenderSystem* render = nullptr;
    int landings = 0;
};

void BM_RunFrameEverythingOnScreen(benchmark::State& state) {
    const double spritesMs = SpritesOnlyFrameMs();
    RunScene run;
    // Warm-up: every kind of landing has played once, so texts, buffers and pools exist.
    for (int i = 0; i < 4 * kLandingEvery; ++i) {
        if (i % kLandingEvery == 0) run.Landing();
        run.Frame();
    }
    if (const char* shot = std::getenv("YORUNGE_LOOK_BENCH_SHOT")) run.render->SaveScreenshot(shot);

    std::uint64_t quietAllocs = 0, landingAllocs = 0;
    std::int64_t quietFrames = 0, landingFrames = 0, frame = 0;
    double ms = 0;
    for (auto _ : state) {
        const bool landing = frame++ % kLandingEvery == 0;
        const std::uint64_t before = bench::AllocationCount();
        const auto t0 = Clock::now();
        if (landing) run.Landing();
        run.Frame();
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const std::uint64_t n = bench::AllocationCount() - before;
        (landing ? landingAllocs : quietAllocs) += n;
        ++(landing ? landingFrames : quietFrames);
    }
    const double frameMs = ms / static_cast<double>(frame);
    state.counters["frame_ms"] = frameMs;
    state.counters["sprites_only_frame_ms"] = spritesMs;
    state.counters["ratio_to_sprites_only"] = frameMs / spritesMs;
    state.counters["draw_calls"] = run.render->device().drawCalls();
    state.counters["renderers"] = static_cast<double>(run.render->drawOrder().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(quietAllocs + landingAllocs) / static_cast<double>(frame);
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0;
    state.counters["allocs_per_landing_frame"] =
        landingFrames ? static_cast<double>(landingAllocs) / static_cast<double>(landingFrames) : 0;
}
BENCHMARK(BM_RunFrameEverythingOnScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
