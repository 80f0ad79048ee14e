// Drawing cost of the sprite path against SDL_RenderGeometry on the same quads, atlas build
// time, and allocations per drawn frame. Everything draws with SDL's software renderer, which
// needs no window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "bench/Allocations.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tools/game/GalleryScene.h"

namespace {

// The engine's vertex colour as SDL's, for the raw SDL calls measured beside the engine.
SDL_Color SdlColor(engine::Color c) {
    const engine::Rgba8 b = engine::ToRgba8(c);
    return {b.r, b.g, b.b, b.a};
}

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 2000;
const char* const kPictures[] = {"planet",        "planet_ice", "star_coin",
                                 "obstacle_ball", "character",  "dot"};

// The size matches the software surface that SpriteField creates, so app and device agree on 1080
// × 1920.
AppOptions Options() {
    AppOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    return o;
}

// 2,000 rotated, scaled, tinted sprites from the gallery atlas over a 1080 × 1920 view.
struct SpriteField {
    SpriteField() : app(Options()) {
        // The system goes in before the atlas loads, because the atlas needs its pixel density and
        // its device. Only a plain pointer is kept here; the app holds the system.
        render = &app.AddSystem(
            std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({kWidth, kHeight})));
        atlas = Atlas::Load(
            {.folder = yorunge::GalleryAtlasFolder(), .pixelDensity = render->pixelDensity()},
            render->device());
        Scene& scene = app.scenes().CreateScene("bench");
        scene.CreateNode("camera").AddComponent<Camera>().SetOrthographicSize(5.4f);
        // The constant seed gives each SpriteField of a build the same sprites, so the engine
        // benchmark and the direct one draw equal scenes. An added or reordered u(rng) call
        // changes every sprite after it.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < kSprites; ++i) {
            Node& n = scene.CreateNode("s");
            // The spread is 10.8 units high, twice the camera's orthographic size of 5.4, and 6
            // wide, just under 10.8 × 1080 / 1920 = 6.075. The braces also fix the order of the
            // two draws: x first, then y.
            n.SetLocalPosition({(u(rng) - 0.5f) * 6, (u(rng) - 0.5f) * 10.8f});
            n.SetLocalEulerAngles({0, 0, u(rng) * 360});
            float s = 0.3f + 0.4f * u(rng);
            n.SetLocalScale({s, s, 1});
            auto& sr = n.AddComponent<SpriteRenderer>();
            // The remainder must match the six entries of kPictures.
            sr.SetSprite(atlas->Find(kPictures[i % 6]));
            sr.SetColor({0.6f + 0.4f * u(rng), 0.6f + 0.4f * u(rng), 0.6f + 0.4f * u(rng), 1});
            // Seven orders against six pictures mix the two: sprite 6 has picture 0 and order 6,
            // sprite 7 has picture 1 and order 0. The pairs repeat only after 42 sprites, so
            // neighbours in the draw order vary in picture.
            sr.SetSortingOrder(i % 7);
        }
    }
    // Declared first, so destroyed last: the atlas goes while the app and its render device still
    // exist.
    App app;
    RenderSystem* render;
    std::unique_ptr<Atlas> atlas;
};

void BM_Draw2000SpritesThroughTheEngine(benchmark::State& state) {
    SpriteField field;
    for (int i = 0; i < 3; ++i) field.render->Draw();  // buffers reach their size
    // The count covers the whole process, so it is read after the scene is built and the warm-up
    // frames are drawn.
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        field.render->Draw();
        ++frames;
    }
    // The right side is evaluated before the counter is inserted into the map, so that insertion
    // is not counted.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = field.render->device().drawCalls();
}
BENCHMARK(BM_Draw2000SpritesThroughTheEngine)->Unit(benchmark::kMillisecond);

// The same quads, computed once, handed to SDL_RenderGeometry in the same order: the floor
// the engine path is measured against.
void BM_Draw2000SpritesDirectGeometry(benchmark::State& state) {
    SpriteField field;
    // The unchecked cast holds because SpriteField always installs an SdlRenderDevice.
    auto& device = static_cast<SdlRenderDevice&>(field.render->device());
    // Capture the engine's own vertices once by drawing through a recording pass.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Camera* cam = field.render->mainCamera();
    Affine2D view = cam->WorldToPixels({kWidth, kHeight});
    std::vector<SpriteRenderer*> sorted;
    // The comma draws one frame before the draw order is read. The downcast relies on the scene
    // holding no renderers but SpriteRenderers.
    for (Renderer* r : (field.render->Draw(), field.render->drawOrder()))
        sorted.push_back(static_cast<SpriteRenderer*>(r));
    for (SpriteRenderer* sr : sorted) {
        // One matrix takes the sprite's local corners straight to pixels, which is what
        // SDL_RenderGeometry expects.
        Affine2D m = view * sr->node().WorldMatrix();
        const Sprite& s = sr->sprite();
        Vec2 h = s.size * 0.5f;
        SDL_Color c = SdlColor(sr->color());
        int base = static_cast<int>(vertices.size());
        Vec2 p[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                     m.Apply({-h.x, h.y})};
        // The corners at -h.y take v1 and those at +h.y take v0, since texture rows run downwards
        // while local y runs upwards.
        vertices.push_back({{p[0].x, p[0].y}, c, {s.u0, s.v1}});
        vertices.push_back({{p[1].x, p[1].y}, c, {s.u1, s.v1}});
        vertices.push_back({{p[2].x, p[2].y}, c, {s.u1, s.v0}});
        vertices.push_back({{p[3].x, p[3].y}, c, {s.u0, s.v0}});
        // Two triangles share the diagonal from corner 0 to corner 2. For the second quad base is
        // 4, giving 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    // A single call can draw everything because all the sprites come from one atlas texture.
    SDL_Texture* texture = device.NativeTexture(field.atlas->texture());
    SDL_Renderer* r = device.renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 27, 31, 59, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
}
BENCHMARK(BM_Draw2000SpritesDirectGeometry)->Unit(benchmark::kMillisecond);

// 50 SVG sprites (the gallery's pictures under 50 names) rasterised for a 1080 × 1920 screen,
// packed and uploaded.
void BM_AtlasBuild50Svgs(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "yorunge-bench-atlas50";
    // A folder left by an interrupted run would make copy_file fail on the names already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<fs::path> sources;
    for (const auto& e : fs::directory_iterator(yorunge::GalleryAtlasFolder()))
        if (e.path().extension() == ".svg") sources.push_back(e.path());
    // Directory order is unspecified; sorting gives each numbered copy the same picture on every
    // run.
    std::sort(sources.begin(), sources.end());
    // The sources repeat in turn: with six of them, sprite7 is a copy of sources[1]. At least one
    // is needed for the remainder.
    for (int i = 0; i < 50; ++i)
        fs::copy_file(sources[static_cast<std::size_t>(i) % sources.size()],
                      dir / ("sprite" + std::to_string(i) + ".svg"));
    HeadlessRenderDevice device({kWidth, kHeight});
    for (auto _ : state) {
        // The density is 1920 / 1000 = 1.92. The atlas dies at the end of each iteration, so its
        // release is timed along with its build.
        auto atlas =
            Atlas::Load({.folder = dir.string(), .pixelDensity = kHeight / 1000.0f}, device);
        benchmark::DoNotOptimize(atlas->names().size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_AtlasBuild50Svgs)->Unit(benchmark::kMillisecond);

}  // namespace
