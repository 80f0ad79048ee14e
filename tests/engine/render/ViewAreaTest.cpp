// The view area: a column of an output wider than the widest view allowed, drawn with the
// sides left to the backdrop or the clear colour, and refitted when the output changes size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

// The view keeps the full output height and narrows only when the output is wider than the limit.
// For 1920 × 1080 at 0.75 the width is 1080 × 0.75 = 810, and the rest is split evenly: (1920 −
// 810) / 2 = 555. A limit of 0 turns the rule off.
TEST(ViewArea, AnOutputWiderThanAllowedShowsACentredColumn) {
    const struct {
        PixelSize out;
        float maxAspect;
        PixelRect view;
    } cases[] = {
        {{1080, 2340}, 0.75f, {0, 0, 1080, 2340}},  // a phone: all of it
        {{1536, 2048}, 0.75f, {0, 0, 1536, 2048}},  // exactly the widest
        {{1920, 1080}, 0.75f, {555, 0, 810, 1080}}, {{1000, 1000}, 0.75f, {125, 0, 750, 1000}},
        {{1920, 1080}, 0, {0, 0, 1920, 1080}},  // no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.out.width) + "x" + std::to_string(c.out.height));
        App app(rendertest::HeadlessOptions(c.out.width, c.out.height));
        auto& rs = app.AddSystem(
            std::make_unique<RenderSystem>(app, std::make_unique<HeadlessRenderDevice>(c.out)));
        rs.SetMaxViewAspect(c.maxAspect);
        EXPECT_EQ(rs.viewArea(), c.view);
        // The screen size is that of the column, while the output size stays that of the whole
        // device.
        EXPECT_EQ(rs.screenSize(), c.view.size());
        EXPECT_EQ(rs.outputSize(), c.out);
        // The camera takes its aspect from the column too: 810 / 1080 = 0.75, not the 1.78 of the
        // full output.
        Camera& cam = app.scenes().CreateScene("s").CreateNode("cam").AddComponent<Camera>();
        EXPECT_FLOAT_EQ(cam.aspect(),
                        static_cast<float>(c.view.width) / static_cast<float>(c.view.height));
    }
}

TEST(ViewArea, ListenersHearEachChangeOfTheViewOnce) {
    App app(rendertest::HeadlessOptions(1080, 1920));
    auto& rs = app.AddSystem(std::make_unique<RenderSystem>(
        app, std::make_unique<HeadlessRenderDevice>(PixelSize{1080, 1920})));
    rs.SetMaxViewAspect(0.75f);
    std::vector<PixelSize> heard;
    // Registering does not call the listener: the first size heard comes from the first resize
    // that changes the view.
    const auto id = rs.AddViewListener([&](PixelSize s) { heard.push_back(s); });
    Camera& cam = app.scenes().CreateScene("s").CreateNode("cam").AddComponent<Camera>();

    ASSERT_TRUE(rs.ResizeOutput({1920, 1080}));  // turned to landscape
    EXPECT_FLOAT_EQ(cam.aspect(), 0.75f);
    // The column moves from x 555 to x 595 but stays 810 × 1080. Listeners are told of the size
    // only, so this resize is silent.
    ASSERT_TRUE(rs.ResizeOutput({2000, 1080}));  // wider still: the same column
    ASSERT_TRUE(rs.ResizeOutput({1080, 2340}));  // a tall phone
    rs.RemoveViewListener(id);
    // After removal the listener hears nothing, but the view is still refitted, as screenSize()
    // shows below.
    ASSERT_TRUE(rs.ResizeOutput({1080, 1920}));
    EXPECT_EQ(heard, (std::vector<PixelSize>{{810, 1080}, {1080, 2340}}));
    EXPECT_EQ(rs.screenSize(), (PixelSize{1080, 1920}));
}

/// Fills far beyond every edge with one colour.
struct Flood : ScreenOverlay {
    void DrawOverlay(DrawList& list) override {
        const Vec2 corners[4] = {{-5000, 5000}, {5000, 5000}, {5000, -5000}, {-5000, -5000}};
        list.Quad(TextureId{}, BlendMode::Alpha, corners, 0, 0, 1, 1, Rgba8{0, 255, 0, 255});
    }
};

// The limit gives a width of 200 × 0.5 = 100, starting at (400 − 100) / 2 = 150. The column
// therefore covers x 150 to 249, and the samples pair the pixels on either side of each edge: 149
// with 150, and 249 with 250.
TEST(ViewArea, DrawingStaysInsideTheColumnAndTheSidesKeepTheClearColour) {
    rendertest::SoftwareApp s(400, 200);
    s.render->SetMaxViewAspect(0.5f);  // a 100 × 200 column at x 150
    EXPECT_EQ(s.render->viewArea(), (PixelRect{150, 0, 100, 200}));
    Camera& cam = s.app.scenes().CreateScene("s").CreateNode("cam").AddComponent<Camera>();
    // Red is the clear colour, so red at a side pixel means it was cleared and not drawn over.
    // Inside, the flood hides it.
    cam.SetBackgroundColor(Color{1, 0, 0, 1});
    Flood flood;
    s.render->AddOverlay(flood);
    const struct {
        int x;
        bool inside;
    } columns[] = {{0, false}, {149, false}, {150, true}, {249, true}, {250, false}, {399, false}};
    for (const auto& c : columns) {
        const rendertest::Rgb p = rendertest::Channels(s.Pixel(c.x, 100));
        EXPECT_EQ(p.g, c.inside ? 255 : 0) << c.x;
        EXPECT_EQ(p.r, c.inside ? 0 : 255) << c.x;
    }
    // The flood is destroyed before s, so it is taken off the render system while both still
    // exist.
    s.render->RemoveOverlay(flood);
}

// A screen's dimming asked for in a frame darkens the sides beside the column in that frame's
// drawing only, and leaves the column to the canvas; the next frame, not asking, shows them clear.
TEST(ViewArea, SideShadesDarkenTheSidesOnlyInTheFrameTheyWereAskedIn) {
    rendertest::SoftwareApp s(400, 200);
    s.render->SetMaxViewAspect(0.5f);  // a 100 × 200 column at x 150
    Camera& cam = s.app.scenes().CreateScene("s").CreateNode("cam").AddComponent<Camera>();
    cam.SetBackgroundColor(Color{1, 1, 1, 1});
    s.app.RunFrame();
    s.render->ShadeSides(Color{0, 0, 0, 0.5f});
    s.render->ShadeSides(Color{0, 0, 0, 0.5f});  // two screens open: 0.25 of the light left
    for (int x : {0, 149, 250, 399})
        EXPECT_NEAR(rendertest::Channels(s.Pixel(x, 100)).r, 64, 2) << x;
    EXPECT_EQ(rendertest::Channels(s.Pixel(200, 100)).r, 255);
    s.app.RunFrame();
    for (int x : {0, 399}) EXPECT_EQ(rendertest::Channels(s.Pixel(x, 100)).r, 255) << x;
}

}  // namespace
