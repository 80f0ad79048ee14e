// What images and groups put on the screen, read back from SDL's software renderer: fill
// amounts and methods, group alpha down the tree, clipping, sliced corners.
#include <gtest/gtest.h>

#include "engine/render/Atlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/render/RenderFixtures.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::Channels;
using uitest::UiApp;

// A 200 × 200 white image filling most of a 216 × 384 screen (scale 0.2: 1000 units).
struct FillScreen : UiApp {
    // Pixel reads the frame back through the software renderer, so the third argument has to be
    // true here. The image is centred, so its 200 pixels a side span x 8..208 and y 92..292.
    FillScreen() : UiApp(216, 384, true) {
        image = &CreateImage(*canvasNode, "Fill", {.sizeDelta = {1000, 1000}}, Color::White());
        image->SetType(ImageType::Filled);
        ui->Layout();
    }
    // Whether the screen pixel at (fx, fy) fractions of the image (0..1 from its lower left)
    // is lit.
    bool Lit(float fx, float fy) {
        // The bounds are in screen pixels with y up, as Pixel expects. Probe (0.25, 0.5) gives 8 +
        // 50 = 58 and 92 + 100 = 192. A fraction of exactly 1 would land one pixel past the image.
        Rect b = RectOf(image->node())->ScreenBounds();
        return Channels(Pixel(static_cast<int>(b.x + fx * b.width),
                              static_cast<int>(b.y + fy * b.height)))
                   .r > 128;
    }
    Image* image;
};

TEST(ImageFill, AmountsAndMethodsCutThePicture) {
    struct Probe {
        float x, y;
        bool lit;
    };
    // Origin picks the side the fill grows from: 0 is left or bottom and 1 is right or top. The
    // radial cases use 0, which starts at the top.
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        // Points on both sides of the cut. For radial 0.6 the fill turns 216 degrees clockwise
        // from the top: (0.4, 0.1) lies at about 194 degrees and is lit, (0.25, 0.25) lies at 225
        // and stays dark.
        std::vector<Probe> probes;
    } cases[] = {
        {"horizontal 0.3 from the left",
         FillMethod::Horizontal,
         0,
         0.3f,
         {{0.25f, 0.5f, true}, {0.35f, 0.5f, false}}},
        {"horizontal 0.3 from the right",
         FillMethod::Horizontal,
         1,
         0.3f,
         {{0.75f, 0.5f, true}, {0.65f, 0.5f, false}}},
        {"vertical 0.6 from the bottom",
         FillMethod::Vertical,
         0,
         0.6f,
         {{0.5f, 0.55f, true}, {0.5f, 0.65f, false}}},
        {"vertical 0.25 from the top",
         FillMethod::Vertical,
         1,
         0.25f,
         {{0.5f, 0.8f, true}, {0.5f, 0.7f, false}}},
        // A quarter turn from the top, clockwise: only the top-right quadrant.
        {"radial 0.25",
         FillMethod::Radial360,
         0,
         0.25f,
         {{0.75f, 0.75f, true},
          {0.25f, 0.75f, false},
          {0.75f, 0.25f, false},
          {0.25f, 0.25f, false}}},
        {"radial 0.6",
         FillMethod::Radial360,
         0,
         0.6f,
         {{0.75f, 0.75f, true},
          {0.75f, 0.25f, true},
          {0.4f, 0.1f, true},
          {0.25f, 0.25f, false},
          {0.25f, 0.75f, false}}},
        {"radial 0.9",
         FillMethod::Radial360,
         0,
         0.9f,
         {{0.1f, 0.3f, true}, {0.1f, 0.7f, true}, {0.45f, 0.95f, false}}},
        {"amount above 1 is full",
         FillMethod::Radial360,
         0,
         1.7f,
         {{0.45f, 0.95f, true}, {0.05f, 0.95f, true}}},
        {"amount below 0 is empty", FillMethod::Horizontal, 0, -0.4f, {{0.02f, 0.5f, false}}},
    };
    for (const Case& c : cases) {
        // A new screen per case keeps one case's method, origin and amount out of the next.
        FillScreen t;
        t.image->SetFillMethod(c.method);
        t.image->SetFillOrigin(c.origin);
        t.image->SetFillAmount(c.amount);
        // The getter has to return the clamped amount, so the cases that set 1.7 and -0.4 are
        // checked here as well as on the screen.
        EXPECT_GE(t.image->fillAmount(), 0.0f);
        EXPECT_LE(t.image->fillAmount(), 1.0f);
        for (const Probe& p : c.probes)
            EXPECT_EQ(t.Lit(p.x, p.y), p.lit) << c.what << " at " << p.x << ", " << p.y;
    }
}

TEST(CanvasGroupDraw, AlphaMultipliesDownTheTree) {
    UiApp t(216, 384, true);
    Node& outer = CreateUiNode(*t.canvasNode, "Outer", Stretched());
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Node& inner = CreateUiNode(outer, "Inner", Stretched());
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Image& img = CreateImage(inner, "White", Stretched(), Color::White());
    // The image's own alpha is a third factor beside the two groups above it.
    img.SetAlpha(0.8f);
    t.ui->Layout();
    // White at 0.5 × 0.5 × 0.8 = 0.2 over the black clear colour.
    EXPECT_NEAR(Channels(t.Pixel(100, 200)).r, 51, 3);
    // One zero makes the whole product zero, although the outer group is still at 0.5. Pixel draws
    // a new frame, so the change shows without building the tree again.
    innerGroup.SetAlpha(0);
    EXPECT_EQ(Channels(t.Pixel(100, 200)).r, 0);
}

TEST(RectMaskDraw, ChildrenAreCutAtTheMaskEdge) {
    UiApp t(216, 384, true);  // scale 0.2
    Node& viewport = CreateUiNode(*t.canvasNode, "Viewport",
                                  {.sizeDelta = {500, 500}});  // 58..158 × 142..242 px
    viewport.AddComponent<RectMask>();
    // Uncut, this bar would be 180 × 40 pixels, x 18..198 and y 172..212. It runs past the mask on
    // the left and right only.
    CreateImage(viewport, "Wide", {.sizeDelta = {900, 200}}, Color::Hex(0xFF0000));
    // A turned child is clipped too (its corners run past the mask).
    Node& turned =
        CreateImage(viewport, "Turned", {.anchoredPosition = {0, 350}, .sizeDelta = {400, 400}},
                    Color::Hex(0x00FF00))
            .node();
    // The square is 80 pixels a side with its centre at y 262. Turned by 45 degrees, its corners
    // reach about 57 pixels from there, so it spans roughly y 205..319 and leaves the bar's centre
    // at y 192 red.
    turned.SetLocalEulerAngles({0, 0, 45});
    t.ui->Layout();
    EXPECT_EQ(Channels(t.Pixel(108, 192)).r, 255);
    EXPECT_EQ(Channels(t.Pixel(108, 192)).g, 0);
    // Two pixels inside the mask's left edge at 58. The next probe, x 40, is still within the
    // uncut bar, so only the mask can make it dark.
    EXPECT_EQ(Channels(t.Pixel(60, 192)).r, 255);
    EXPECT_EQ(Channels(t.Pixel(40, 192)).r, 0) << "outside the mask";
    EXPECT_EQ(Channels(t.Pixel(108, 238)).g, 255);
    EXPECT_EQ(Channels(t.Pixel(108, 250)).g, 0) << "the turned square's top corner is cut";
}

TEST(ImageSliced, CornersKeepTheirSizeAndTheCentreStretches) {
    // 60 × 60 source pixels: a red frame 20 wide round a blue centre, sliced at 20 a side.
    rendertest::TempFolder folder;
    folder.Write(
        "frame.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\" data-slice=\"20 20 "
        "20 20\">"
        "<rect width=\"60\" height=\"60\" fill=\"#ff0000\"/><rect x=\"20\" y=\"20\" width=\"20\" "
        "height=\"20\" fill=\"#0000ff\"/></svg>");
    UiApp t(1080, 1920, true);  // one canvas unit a pixel
    // Loading needs the renderer's device, so the app has to exist first. Locals are destroyed in
    // reverse order, which releases the atlas before the app and its device.
    auto atlas = Atlas::Load({.folder = folder.path()}, t.render->device());
    // An assert rather than an expect, because the image below is built from the sprite that Find
    // returns.
    ASSERT_TRUE(atlas->Contains("frame"));
    Image& img = CreateImage(*t.canvasNode, "Frame", AnchoredAt({0, 0}, {400, 200}, {100, 100}),
                             Color::White(), atlas->Find("frame"));
    img.SetType(ImageType::Sliced);
    t.ui->Layout();
    // The image covers x 100..500 and y 100..300, so a 20 pixel frame ends at x 120 and y 120.
    // Plain stretching would widen the left side to about 133 pixels and turn (130, 200) red.
    struct Probe {
        int x, y;
        bool red;
    } probes[] = {{110, 200, true}, {130, 200, false}, {300, 110, true}, {300, 130, false},
                  {490, 290, true}, {470, 270, false}, {300, 200, false}};
    for (const Probe& p : probes) {
        uitest::Rgb c = uitest::Channels(t.Pixel(p.x, p.y));
        // Both colours are checked because a pixel that is neither, such as black, would pass the
        // first line for a blue probe but fail the second.
        EXPECT_EQ(c.r > 200 && c.b < 60, p.red) << p.x << ", " << p.y;
        EXPECT_EQ(c.b > 200 && c.r < 60, !p.red) << p.x << ", " << p.y;
    }
}

}  // namespace
