// One frame of a 200-control screen (layout, hit test of one touch, draw) against the same
// textured rectangles drawn directly with SDL, and the allocations of unchanged frames. All
// drawing uses SDL's software renderer at 1080 × 1920, which needs no window.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Allocations.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "tools/game/GalleryUi.h"

namespace {

// The engine's vertex colour as SDL's, for the raw SDL calls measured beside the engine.
SDL_Color SdlColor(engine::Color c) {
    const engine::Rgba8 b = engine::ToRgba8(c);
    return {b.r, b.g, b.b, b.a};
}

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920, kControls = 200;

AppOptions Options() {
    AppOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    return o;
}

// 200 tinted sprite buttons in a 10-column grid over the whole screen.
struct ControlScreen {
    ControlScreen() : app(Options()) {
        render = &app.AddSystem(
            std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({kWidth, kHeight})));
        atlas = Atlas::Load(
            {.folder = yorunge::UiAtlasFolder(), .pixelDensity = render->pixelDensity()},
            render->device());
        Scene& scene = app.scenes().CreateScene("bench");
        Node& canvas = CreateCanvas(scene, "Canvas");
        Node& gridNode = CreateUiNode(canvas, "Grid", Stretched());
        auto& grid = gridNode.AddComponent<GridLayout>();
        grid.SetColumns(10);
        grid.SetCellSize({100, 90});
        grid.SetSpacing({8, 5});
        grid.SetPadding({4, 0, 4, 10});
        Sprite sprite = atlas->Find("button_round");
        for (int i = 0; i < kControls; ++i) {
            Image& img = CreateImage(gridNode, "Control", {},
                                     Color{0.6f + 0.002f * i, 0.8f, 1.0f - 0.002f * i, 1}, sprite);
            img.node().AddComponent<Button>();
            images.push_back(&img);
        }
        ui = UiSystem::Current();
        ui->Layout();
    }
    App app;
    RenderSystem* render;
    std::unique_ptr<Atlas> atlas;
    UiSystem* ui;
    std::vector<Image*> images;
};

SDL_Renderer* NativeRenderer(RenderSystem& rs) {
    return static_cast<SdlRenderDevice&>(rs.device()).renderer();
}

void BM_UiFrame200Controls(benchmark::State& state) {
    ControlScreen s;
    SDL_Renderer* r = NativeRenderer(*s.render);
    for (int i = 0; i < 3; ++i) s.render->Draw();  // buffers reach their size
    const Vec2 touch{540, 960};
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        s.ui->Layout();
        benchmark::DoNotOptimize(s.ui->HitTest(touch).graphic);
        s.render->Draw();  // lays out again, as the real frame does, then draws
        SDL_RenderFlush(r);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = s.render->device().drawCalls();
}
BENCHMARK(BM_UiFrame200Controls)->Unit(benchmark::kMillisecond);

// The same sprites at the same screen rectangles and tints, one SDL_RenderCopyF each: the
// floor the UI path is measured against.
void BM_Direct200TexturedRects(benchmark::State& state) {
    ControlScreen s;
    auto& device = static_cast<SdlRenderDevice&>(s.render->device());
    SDL_Texture* texture = device.NativeTexture(s.atlas->texture());
    PixelSize ts = s.atlas->textureSize();
    struct Item {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Color color;
    };
    std::vector<Item> items;
    for (Image* img : s.images) {
        Rect b = RectOf(img->node())->ScreenBounds();
        const Sprite& sp = img->sprite();
        SDL_Rect src{static_cast<int>(sp.u0 * ts.width), static_cast<int>(sp.v0 * ts.height),
                     static_cast<int>((sp.u1 - sp.u0) * ts.width),
                     static_cast<int>((sp.v1 - sp.v0) * ts.height)};
        items.push_back(
            {src, {b.x, kHeight - b.yMax(), b.width, b.height}, SdlColor(img->color())});
    }
    SDL_Renderer* r = device.renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Item& it : items) {
            SDL_SetTextureColorMod(texture, it.color.r, it.color.g, it.color.b);
            SDL_RenderCopyF(r, texture, &it.src, &it.dst);
        }
        SDL_RenderFlush(r);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}
BENCHMARK(BM_Direct200TexturedRects)->Unit(benchmark::kMillisecond);

// The same rectangles as one SDL_RenderGeometry call, the primitive the engine's devices
// draw with: what separates the UI's own work from the rasteriser's.
void BM_Direct200TexturedQuadsGeometry(benchmark::State& state) {
    ControlScreen s;
    auto& device = static_cast<SdlRenderDevice&>(s.render->device());
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (Image* img : s.images) {
        Rect b = RectOf(img->node())->ScreenBounds();
        const Sprite& sp = img->sprite();
        SDL_Color c = SdlColor(img->color());
        float top = kHeight - b.yMax(), bottom = kHeight - b.y;
        int base = static_cast<int>(vertices.size());
        vertices.push_back({{b.x, bottom}, c, {sp.u0, sp.v1}});
        vertices.push_back({{b.xMax(), bottom}, c, {sp.u1, sp.v1}});
        vertices.push_back({{b.xMax(), top}, c, {sp.u1, sp.v0}});
        vertices.push_back({{b.x, top}, c, {sp.u0, sp.v0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    SDL_Texture* texture = device.NativeTexture(s.atlas->texture());
    SDL_Renderer* r = device.renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_Direct200TexturedQuadsGeometry)->Unit(benchmark::kMillisecond);

// Layout and one hit test alone, without drawing.
void BM_UiLayoutAndHitTest200Controls(benchmark::State& state) {
    ControlScreen s;
    const Vec2 touch{540, 960};
    for (auto _ : state) {
        s.ui->Layout();
        benchmark::DoNotOptimize(s.ui->HitTest(touch).graphic);
    }
}
BENCHMARK(BM_UiLayoutAndHitTest200Controls)->Unit(benchmark::kMicrosecond);

// Whole App frames of the gallery's UI page (labels, grid, scroll list, switches, fills) with
// nothing changing: what an idle menu costs and allocates.
void BM_UiGalleryPageUnchangedFrame(benchmark::State& state) {
    App app(Options());
    auto& render = app.AddSystem(
        std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({kWidth, kHeight})));
    Scene& scene = app.scenes().CreateScene("bench");
    scene.CreateNode("Main Camera").AddComponent<Camera>();
    auto atlas =
        Atlas::Load({.folder = yorunge::UiAtlasFolder(), .pixelDensity = render.pixelDensity()},
                    render.device());
    yorunge::BuildGalleryUiPage(scene, atlas.get());
    for (int i = 0; i < 5; ++i) app.RunFrame();
    const std::uint64_t before = bench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_UiGalleryPageUnchangedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
