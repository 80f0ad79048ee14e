// What a frame costs the device: pixels covered (only inside the output), draw calls, and the
// texture memory held.
#include <gtest/gtest.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

struct AreaCase {
    const char* what;
    PointF a, b, c;
    double area;  // inside the 100 × 50 output
};

class CoveredAreaCases : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CoveredAreaCases, CountsOnlyThePartInsideTheOutput) {
    const AreaCase& c = GetParam();
    EXPECT_NEAR(CoveredArea(c.a, c.b, c.c, 100, 50), c.area, 1e-3) << c.what;
    // The winding does not matter.
    EXPECT_NEAR(CoveredArea(c.c, c.b, c.a, 100, 50), c.area, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredAreaCases,
    ::testing::Values(AreaCase{"inside", {10, 10}, {30, 10}, {10, 30}, 200},
                      AreaCase{"beyond the right edge", {120, 10}, {150, 10}, {120, 40}, 0},
                      AreaCase{"above the top", {10, -40}, {50, -40}, {10, -1}, 0},
                      // Half of the triangle hangs over the left edge.
                      AreaCase{"cut by the left edge", {-20, 0}, {20, 0}, {-20, 40}, 200},
                      // A triangle much larger than the output covers all of it once.
                      AreaCase{
                          "over everything", {-1000, -1000}, {3000, -1000}, {-1000, 3000}, 5000},
                      // The corner (100, 50) cuts a 10 × 10 right triangle to a square.
                      AreaCase{"cut by two edges", {90, 40}, {110, 40}, {90, 60}, 100},
                      AreaCase{"degenerate", {10, 10}, {20, 20}, {30, 30}, 0}));

// A 100 × 100 pixel view of a 1 × 1 world square, drawn by the software renderer.
class FrameCost : public ::testing::Test {
  protected:
    FrameCost() : view(100, 100) {
        dir.Write("red.svg", rendertest::RectSvg(100, 100, "#ff0000"));
        atlas = Atlas::Load({.folder = dir.path()}, view.render->device());
        scene = &view.app.scenes().CreateScene("cost");
        scene->CreateNode("camera").AddComponent<Camera>().SetOrthographicSize(0.5f);
    }
    SpriteRenderer& Square(Vec2 at, float scale) {
        auto& sr = scene->CreateNode("square").AddComponent<SpriteRenderer>();
        sr.SetSprite(atlas->Find("red"));
        sr.node().SetLocalPosition({at.x, at.y, 0});
        sr.node().SetLocalScale({scale, scale, 1});
        return sr;
    }
    rendertest::TempFolder dir;
    rendertest::SoftwareApp view;
    std::unique_ptr<Atlas> atlas;
    Scene* scene = nullptr;
};

TEST_F(FrameCost, OverdrawAddsTheScreensEachDrawCoversInsideTheView) {
    Square({0, 0}, 1);     // the whole view
    Square({0, 0}, 0.5f);  // a quarter of it
    Square({0.5f, 0}, 1);  // half of it hangs outside on the right
    Square({3, 3}, 1);     // nowhere on screen
    view.render->ResetStats();
    view.render->Draw();
    EXPECT_NEAR(view.render->device().pixelsCovered(), 10000 * 1.75, 1);
    view.render->Draw();
    const RenderStats& s = view.render->stats();
    EXPECT_EQ(s.frames, 2);
    EXPECT_NEAR(s.overdraw(), 1.75, 1e-3);
    EXPECT_GE(s.drawCallsPerFrame(), 1);
    EXPECT_LE(s.longestFrameSeconds, s.wallSeconds);
}

TEST(TextureMemory, PeakStaysWhenTexturesGoAndLiveFollowsThem) {
    HeadlessRenderDevice device({100, 100});
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    const TextureId a = device.CreateTexture(*big);
    const TextureId b = device.CreateTexture(*small);
    EXPECT_EQ(device.liveTextureBytes(), 4u * (64 * 32 + 8 * 8));
    device.DestroyTexture(a);
    device.DestroyTexture(a);  // a second destroy of the same id changes nothing
    EXPECT_EQ(device.liveTextureBytes(), 4u * 8 * 8);
    EXPECT_EQ(device.peakTextureBytes(), 4u * (64 * 32 + 8 * 8));
    device.DestroyTexture(b);
    EXPECT_EQ(device.liveTextureBytes(), 0u);
    SDL_FreeSurface(big);
    SDL_FreeSurface(small);
}

}  // namespace
