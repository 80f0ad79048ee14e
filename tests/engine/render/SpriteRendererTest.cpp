/*
 * Draws sprites with the software renderer and checks single pixels for sorting, flash, mirroring,
 * tint, and the sliced and tiled modes. The fixture writes SVG files to a temporary folder, loads
 * them as an atlas on the view's device and sets up a camera. Tests add sprites by file name
 * without the extension, change their settings and call view.Pixel(), which draws a new frame at
 * each call, so a changed setting shows in the next reading. Colours are pure red, green or blue,
 * so one channel is enough to tell which sprite was hit.
 */
#include <gtest/gtest.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;
using rendertest::Channels;
using rendertest::RectSvg;

// A 100 × 100 pixel view of a 1 × 1 world square; sprites from solid-colour SVGs.
class SpriteDrawing : public ::testing::Test {
  protected:
    SpriteDrawing() : view(100, 100) {
        // The files must be on disk before Atlas::Load() below is given the folder.
        dir.Write("red.svg", RectSvg(100, 100, "#ff0000"));
        dir.Write("green.svg", RectSvg(100, 100, "#00ff00"));
        dir.Write("blue.svg", RectSvg(100, 100, "#0000ff"));
        // Left half red, right half blue: shows mirroring.
        dir.Write("halves.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                  "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                  "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#0000ff\"/></svg>");
        // A 20-pixel red frame around a blue centre, sliced at the frame.
        dir.Write("frame.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                  "data-slice=\"20 20 20 20\">"
                  "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
                  "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"#0000ff\"/></svg>");
        atlas = Atlas::Load({.folder = dir.path()}, view.render->device());
        scene = &view.app.scenes().CreateScene("sprites");
        auto& cam = scene->CreateNode("camera").AddComponent<Camera>();
        // The orthographic size is half the view height, so 0.5 gives one world unit over 100
        // pixels. A 100-pixel sprite at scale 1 then fills the view exactly.
        cam.SetOrthographicSize(0.5f);
        cam.SetBackgroundColor(Color::Black());
    }
    // Names the node after its sprite, which lets the sorting test compare a node name with the
    // expected colour. The order of Add() calls is also the order of enabling, which breaks ties
    // in sorting.
    SpriteRenderer& Add(const char* sprite, int layer = 0, int order = 0) {
        auto& sr = scene->CreateNode(sprite).AddComponent<SpriteRenderer>();
        sr.SetSprite(atlas->Find(sprite));
        sr.SetSortingLayer(layer);
        sr.SetSortingOrder(order);
        return sr;
    }
    // Members are destroyed in reverse order: the atlas goes before the view that owns its render
    // device, and the folder goes last.
    rendertest::TempFolder dir;
    rendertest::SoftwareApp view;
    std::unique_ptr<Atlas> atlas;
    Scene* scene = nullptr;
};

struct SortCase {
    int redLayer, redOrder, greenLayer, greenOrder, blueLayer, blueOrder;
    const char* top;
};

// Uses WithParamInterface because SpriteDrawing already derives from Test, and TestWithParam would
// bring in a second Test base.
class SpriteSorting : public SpriteDrawing, public ::testing::WithParamInterface<SortCase> {};

// All three sprites fill the view, so the centre pixel shows only the one drawn last.
TEST_P(SpriteSorting, TheTopmostByLayerThenOrderThenEnableOrderCoversTheOthers) {
    const SortCase c = GetParam();
    Add("red", c.redLayer, c.redOrder);
    Add("green", c.greenLayer, c.greenOrder);
    Add("blue", c.blueLayer, c.blueOrder);
    rendertest::Rgb p = Channels(view.Pixel(50, 50));
    std::string top = p.r > 200 ? "red" : p.g > 200 ? "green" : p.b > 200 ? "blue" : "none";
    EXPECT_EQ(top, c.top);
    // Must follow Pixel(), whose Draw() produces the order read here. The last entry is painted
    // last and so ends up on top.
    EXPECT_EQ(view.render->drawOrder().back()->node().name(), c.top);
}

// In the last case blue has the highest order but the lowest layer, so it loses. Red and green tie
// at layer 0, order 3, and green wins because it was added later.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteSorting,
    ::testing::Values(SortCase{0, 0, 0, 0, 0, 0, "blue"},      // ties: last enabled on top
                      SortCase{0, 5, 0, 1, 0, 2, "red"},       // highest order
                      SortCase{1, -9, 0, 50, 0, 99, "red"},    // layer beats order
                      SortCase{-1, 0, 2, -3, 2, -4, "green"},  // order within the top layer
                      SortCase{0, 3, 0, 3, -1, 100, "green"}));

TEST_F(SpriteDrawing, FlashBrightensTowardWhiteInTheSpriteShape) {
    auto& red = Add("red");
    // At half scale the sprite covers pixels 25 to 75 on both axes, which leaves (5, 5) as
    // background.
    red.node().SetLocalScale({0.5f, 0.5f, 1});  // covers the middle half only
    red.SetFlashAmount(1);
    rendertest::Rgb full = Channels(view.Pixel(50, 50));
    EXPECT_GT(full.g, 240);
    EXPECT_GT(full.b, 240);
    EXPECT_EQ(Channels(view.Pixel(5, 5)).r, 0);  // outside the sprite nothing flashes
    // Half a flash goes halfway from the sprite's colour to white: green rises from 0 to about 128
    // while red is already full.
    red.SetFlashAmount(0.5f);
    rendertest::Rgb half = Channels(view.Pixel(50, 50));
    EXPECT_GT(half.r, 240);
    EXPECT_NEAR(half.g, 128, 12);
    red.SetFlashAmount(0);
    EXPECT_LT(Channels(view.Pixel(50, 50)).g, 10);
}

TEST_F(SpriteDrawing, FlipXMirrorsAndTintMultiplies) {
    auto& s = Add("halves");
    EXPECT_GT(Channels(view.Pixel(20, 50)).r, 200);
    s.SetFlipX(true);
    EXPECT_GT(Channels(view.Pixel(20, 50)).b, 200);
    EXPECT_GT(Channels(view.Pixel(80, 50)).r, 200);
    // The sprite is still flipped, so x 80 is red here. A red tint of 0.5 gives 255 × 0.5, about
    // 128.
    s.SetColor({0.5f, 1, 1, 1});
    EXPECT_NEAR(Channels(view.Pixel(80, 50)).r, 128, 10);
}

TEST_F(SpriteDrawing, SlicedKeepsTheBorderWidthWhenStretched) {
    auto& s = Add("frame");
    s.SetDrawMode(SpriteDrawMode::Sliced);
    // The drawing is 100 × 50 px and spans y 25 to 75. With 20 px borders the blue centre is x 20
    // to 80 and y 45 to 55, so (30, 50) lies inside it.
    s.SetSize({1.0f, 0.5f});  // the full width, half the height
    // Border stays 0.2 units (20 px) on the left; the centre is blue; above the drawing is black.
    EXPECT_GT(Channels(view.Pixel(10, 50)).r, 200);
    EXPECT_GT(Channels(view.Pixel(30, 50)).b, 200);
    EXPECT_GT(Channels(view.Pixel(50, 30)).r, 200);  // top border at y 25..45
    EXPECT_EQ(Channels(view.Pixel(50, 10)).r, 0);
}

TEST_F(SpriteDrawing, TiledRepeatsTheSpriteAtItsOwnSize) {
    auto& s = Add("halves");
    s.node().SetLocalScale({0.5f, 0.5f, 1});
    s.SetDrawMode(SpriteDrawMode::Tiled);
    // The size is scaled by the node: 2 units × 0.5 is 100 px, and each tile is 50 px wide.
    s.SetSize({2, 2});  // two tiles across at half scale: red, blue, red, blue over 100 px
    int expected[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // Each colour band is 25 px wide, so x = 12, 37, 62 and 87 sample near the band centres,
        // away from the seams.
        rendertest::Rgb p = Channels(view.Pixel(12 + 25 * i, 50));
        EXPECT_GT(expected[i] ? p.b : p.r, 200) << i;
    }
}

// The renderer still has its sprite set when the frame is drawn after Release(). Only the camera's
// black may show, so red reads 0.
TEST_F(SpriteDrawing, AReleasedAtlasDrawsNothingAndDoesNotCrash) {
    Add("red");
    atlas->Release();
    EXPECT_EQ(Channels(view.Pixel(50, 50)).r, 0);
}

}  // namespace
