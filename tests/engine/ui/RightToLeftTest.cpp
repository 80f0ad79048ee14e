// A UI read from the right: canvases that follow the reading direction mirror their layout
// (rows run from the right, a left-aligned text sits at the right, a bar fills from the right,
// an arrow turns round), canvases that do not stay as they are, and it all comes back.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::UiApp;

// The x of the leftmost and rightmost bright pixel of row y (y up) of the drawn frame, or -1s.
std::pair<int, int> InkColumns(UiApp& t, int y) {
    t.render->Draw();
    SDL_Surface* s = t.render->device().ReadPixels();
    int left = -1, right = -1;
    for (int x = 0; x < s->w; ++x) {
        const Uint32 p = static_cast<Uint32*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x];
        const uitest::Rgb c = uitest::Channels(p);
        if (c.r + c.g + c.b < 300) continue;
        if (left < 0) left = x;
        right = x;
    }
    SDL_FreeSurface(s);
    return {left, right};
}

TEST(RightToLeft, MirrorsTheCanvasesThatFollowTheReadingAndLeavesTheOthers) {
    UiApp t(1080, 1920);
    Node& row = CreateUiNode(*t.canvasNode, "row", Stretched());
    // Three cells from the left edge: 100, 300, 500 wide at x 0, 100, 400.
    Node& a = CreateUiNode(row, "a", AnchoredAt({0, 0.5f}, {100, 50}, {0, 0}));
    Node& b = CreateUiNode(row, "b", AnchoredAt({0, 0.5f}, {300, 50}, {100, 0}));
    Node& stretch = CreateUiNode(
        row, "s",
        {.anchorMin = {0, 0}, .anchorMax = {0.25f, 1}, .pivot = {0, 0}, .sizeDelta = {0, 0}});
    Node& inner = CreateUiNode(b, "inner", AnchoredAt({0, 0.5f}, {50, 20}, {10, 0}));
    Node& hudCanvas = CreateCanvas(*t.scene, "hud", {.followsReadingDirection = false});
    Node& hud = CreateUiNode(hudCanvas, "pause", AnchoredAt({0, 1}, {120, 120}, {30, -30}));

    auto bounds = [](const Node& n) { return RectOf(n)->ScreenBounds(); };
    t.ui->Layout();
    const Rect a0 = bounds(a), b0 = bounds(b), s0 = bounds(stretch), i0 = bounds(inner),
               h0 = bounds(hud);
    EXPECT_NEAR(a0.x, 0, 0.5f);

    t.ui->SetRightToLeft(true);
    t.ui->Layout();
    const float w = 1080;
    for (const auto& [node, before] :
         {std::pair{&a, a0}, std::pair{&b, b0}, std::pair{&stretch, s0}, std::pair{&inner, i0}}) {
        SCOPED_TRACE(node->name());
        const Rect now = bounds(*node);
        EXPECT_NEAR(now.x, w - before.x - before.width, 0.5f) << "reflected in the middle";
        EXPECT_NEAR(now.width, before.width, 0.5f);
        EXPECT_NEAR(now.y, before.y, 0.5f);
        EXPECT_TRUE(RectOf(*node)->mirrored());
    }
    EXPECT_GT(bounds(a).x, bounds(b).x) << "the first of the row is the rightmost";
    EXPECT_EQ(bounds(hud).x, h0.x) << "a canvas that does not follow the reading stays";
    EXPECT_FALSE(RectOf(hud)->mirrored());
    // The definition is as written: back to left to right, everything is where it was.
    EXPECT_EQ(RectOf(a)->anchorMin().x, 0);
    t.ui->SetRightToLeft(false);
    t.ui->Layout();
    EXPECT_NEAR(bounds(b).x, b0.x, 0.5f);
    EXPECT_NEAR(bounds(inner).x, i0.x, 0.5f);
}

TEST(RightToLeft, TextsAlignToTheOtherSideBarsFillFromTheRightAndArrowsTurn) {
    UiApp t(1080, 1920, true);  // one canvas unit a pixel
    Label& label = CreateLabel(*t.canvasNode, "l", AnchoredAt({0.5f, 0.75f}, {1080, 60}), "Ab", 40,
                               Color::White());
    label.SetHorizontalAlign(HorizontalAlign::Left);
    Image& bar =
        CreateImage(*t.canvasNode, "bar", AnchoredAt({0.5f, 0.5f}, {1080, 20}), Color::White());
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    // A picture that points: white on its left half, clear on its right.
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(half, nullptr, 0);
    const SDL_Rect left{0, 0, 32, 8};
    SDL_FillRect(half, &left, 0xFFFFFFFFu);
    Sprite pointing;
    pointing.texture = t.render->device().CreateTexture(*half);
    SDL_FreeSurface(half);
    Image& arrow = CreateImage(*t.canvasNode, "arrow", AnchoredAt({0.5f, 0.25f}, {1080, 40}),
                               Color::White(), pointing);
    arrow.SetMirrorsWithReading(true);
    Image& coin = CreateImage(*t.canvasNode, "coin", AnchoredAt({0.5f, 0.1f}, {1080, 40}),
                              Color::White(), pointing);
    // Scaled in canvas units of the 1080 x 1920 reference: the label's row, the bar's row.
    const int labelRow = 1440, barRow = 960, arrowRow = 480, coinRow = 192;
    const auto text0 = InkColumns(t, labelRow);
    const auto bar0 = InkColumns(t, barRow);
    EXPECT_LT(InkColumns(t, arrowRow).second, 560);
    ASSERT_GE(text0.first, 0);
    EXPECT_LT(text0.first, 40) << "left-aligned";
    EXPECT_LT(bar0.second, 290) << "fills from the left";

    t.ui->SetRightToLeft(true);
    const auto text1 = InkColumns(t, labelRow);
    const auto bar1 = InkColumns(t, barRow);
    EXPECT_GT(text1.second, 1040) << "the same text at the rectangle's right";
    EXPECT_NEAR(text1.second - text1.first, text0.second - text0.first, 2);
    EXPECT_GT(bar1.first, 790) << "fills from the right";
    EXPECT_NEAR(bar1.second - bar1.first, bar0.second - bar0.first, 2);
    EXPECT_GT(InkColumns(t, arrowRow).first, 520) << "the arrow turned round";
    EXPECT_LT(InkColumns(t, coinRow).second, 560) << "a picture of a thing does not";
    (void)coin;
}

}  // namespace
