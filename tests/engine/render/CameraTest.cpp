/*
 * Checks how a camera converts between world and screen positions, and which camera counts as the
 * main one. Each test builds an app with a render system over a headless device of a given size,
 * then adds cameras to scene nodes. The aspect follows the screen unless one is set explicitly. No
 * frame is drawn, as the conversions are asked of the camera directly.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

// A screen shape and a camera placement to try on it. The size is half the visible height in world
// units, so size 5 shows 10 units from bottom to top.
struct CameraCase {
    PixelSize screen;
    float size;
    Vec2 position;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, CornersMapToScreenCornersAndBack) {
    const CameraCase c = GetParam();
    App app(rendertest::HeadlessOptions(c.screen.width, c.screen.height));
    app.AddSystem(
        std::make_unique<RenderSystem>(app, std::make_unique<HeadlessRenderDevice>(c.screen)));
    Scene& scene = app.scenes().CreateScene("cam");
    Node& n = scene.CreateNode("camera");
    n.SetLocalPosition(c.position);
    auto& cam = n.AddComponent<Camera>();
    cam.SetOrthographicSize(c.size);

    const float aspect = static_cast<float>(c.screen.width) / static_cast<float>(c.screen.height);
    EXPECT_FLOAT_EQ(cam.aspect(), aspect);
    // For the 1920 × 1080 case with size 3 this is 3 × 1.778, about 5.33 units to each side of the
    // centre.
    const float halfW = c.size * aspect;
    const float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    // Screen y grows upwards like world y: the lower left world corner belongs to (0, 0) and the
    // upper edge to y = h.
    struct Pair {
        Vec2 world, screen;
    } pairs[] = {{c.position + Vec2{-halfW, -c.size}, {0, 0}},
                 {c.position + Vec2{halfW, c.size}, {w, h}},
                 {c.position + Vec2{-halfW, c.size}, {0, h}},
                 {c.position, {w / 2, h / 2}}};
    for (const Pair& p : pairs) {
        Vec2 s = cam.WorldToScreen(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, p.screen.y, 1e-2f);
        Vec2 back = cam.ScreenToWorld(p.screen);
        EXPECT_NEAR(back.x, p.world.x, 1e-4f);
        EXPECT_NEAR(back.y, p.world.y, 1e-4f);
    }
    Rect b = cam.WorldBounds();
    EXPECT_NEAR(b.width, 2 * halfW, 1e-4f);
    EXPECT_NEAR(b.height, 2 * c.size, 1e-4f);
    EXPECT_EQ(Camera::Main(), &cam);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraConversions,
                         ::testing::Values(CameraCase{{450, 800}, 5.0f, {0, 0}},
                                           CameraCase{{1080, 1920}, 5.4f, {0, 3.5f}},
                                           CameraCase{{1080, 2400}, 6.7f, {-1, -2}},
                                           CameraCase{{1536, 2048}, 5.0f, {0.25f, 10}},
                                           CameraCase{{1920, 1080}, 3.0f, {0, 0}}));

TEST(Camera, AnExplicitAspectOverridesTheScreenUntilReset) {
    App app(rendertest::HeadlessOptions(400, 800));
    app.AddSystem(std::make_unique<RenderSystem>(
        app, std::make_unique<HeadlessRenderDevice>(PixelSize{400, 800})));
    Node& n = app.scenes().CreateScene("cam").CreateNode("camera");
    auto& cam = n.AddComponent<Camera>();
    cam.SetAspect(1.0f);
    // With aspect 1 the visible width is 2 × size, squeezed into 400 pixels.
    EXPECT_NEAR(cam.WorldToScreen({5, 0}).x, 400, 1e-3f);
    cam.ResetAspect();
    // No size is set in this test, so the numbers rely on a default of 5: the 400 × 800 screen has
    // aspect 0.5, which puts the right edge at 5 × 0.5 = 2.5.
    EXPECT_NEAR(cam.WorldToScreen({2.5f, 0}).x, 400, 1e-3f);
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
    App app(rendertest::HeadlessOptions());
    app.AddSystem(std::make_unique<RenderSystem>(
        app, std::make_unique<HeadlessRenderDevice>(PixelSize{450, 800})));
    Scene& scene = app.scenes().CreateScene("cams");
    auto& first = scene.CreateNode("a").AddComponent<Camera>();
    auto& second = scene.CreateNode("b").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    // The first camera still exists here; being disabled is enough to pass the role to the next
    // one.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
}

}  // namespace
