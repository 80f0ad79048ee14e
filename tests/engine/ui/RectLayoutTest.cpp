// Rect layout: the scaler, anchors and pivot inside parents, screen/local conversion, the
// safe area, and the grid and vertical layouts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::UiApp;

void ExpectRect(Rect want, Rect got, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(CanvasScaler, BlendsWidthAndHeightLogarithmically) {
    struct Case {
        PixelSize screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{360, 640}, 0.0f, 1.0f / 3.0f},
        // Twice as wide and half as tall: the blend at 0.5 keeps the reference scale.
        {{2160, 960}, 0.5f, 1.0f},
        {{2160, 960}, 0.0f, 2.0f},
        {{2160, 960}, 1.0f, 0.5f},
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        CanvasDef def;
        def.matchWidthOrHeight = c.match;
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, def), c.scale, 1e-4f)
            << c.screen.width << "x" << c.screen.height;
    }
}

// Screen rectangles of a child at several anchors and pivots, inside a parent panel, on
// screens of several sizes (scale 1 and 0.5).
TEST(RectLayout, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    struct Case {
        const char* what;
        RectDef def;
        Rect local;  // the child in canvas units relative to the panel's lower-left corner
    } cases[] = {
        {"centred point anchor", {.sizeDelta = {100, 50}}, {250, 175, 100, 50}},
        {"top-right corner, pivot top-right",
         {.anchorMin = {1, 1},
          .anchorMax = {1, 1},
          .pivot = {1, 1},
          .anchoredPosition = {-10, -20},
          .sizeDelta = {100, 50}},
         {490, 330, 100, 50}},
        {"bottom-left, pivot centre",
         {.anchorMin = {0, 0},
          .anchorMax = {0, 0},
          .anchoredPosition = {0, 0},
          .sizeDelta = {40, 40}},
         {-20, -20, 40, 40}},
        {"stretched with insets", Stretched({10, 20, 30, 40}), {10, 20, 560, 340}},
        {"stretched across, fixed height at top",
         {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {-20, 80}},
         {10, 320, 580, 80}},
    };
    for (int screen : {1080, 540}) {
        UiApp t(screen, screen * 16 / 9);
        const float s = static_cast<float>(screen) / 1080.0f;
        // A 600 × 400 panel whose lower-left corner is at (100, 200) canvas units.
        Node& panel = CreateUiNode(*t.canvasNode, "Panel",
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {0, 0},
                                    .pivot = {0, 0},
                                    .anchoredPosition = {100, 200},
                                    .sizeDelta = {600, 400}});
        for (const auto& c : cases) {
            Node& child = CreateUiNode(panel, c.what, c.def);
            t.ui->Layout();
            Rect want{(100 + c.local.x) * s, (200 + c.local.y) * s, c.local.width * s,
                      c.local.height * s};
            ExpectRect(want, RectOf(child)->ScreenBounds(), c.what);
        }
    }
}

TEST(RectLayout, ScaleAndRotationTurnAboutThePivotAndConvertBothWays) {
    UiApp t(540, 960);  // scale 0.5
    Node& n = CreateUiNode(*t.canvasNode, "Box", AnchoredAt({0, 0}, {200, 100}, {400, 600}));
    RectOf(n)->SetPivot({0.5f, 0.5f});
    n.SetLocalScale({0.9f, 0.9f, 1});
    n.SetLocalEulerAngles({0, 0, 90});
    t.ui->Layout();
    RectTransform& rt = *RectOf(n);
    // The pivot is the anchor point plus the position: (400, 600) canvas units.
    EXPECT_NEAR(rt.screenPosition().x, 200, 1e-3f);
    EXPECT_NEAR(rt.screenPosition().y, 300, 1e-3f);
    // Turned a quarter: 200 wide becomes 90 px tall (0.9 × 0.5 × 200).
    ExpectRect({200 - 22.5f, 300 - 45, 45, 90}, rt.ScreenBounds(), "turned box");
    Vec2 local{70, -30};
    Vec2 back = rt.ScreenToLocal(rt.LocalToScreen(local));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
    // Node positions of UI nodes read as screen pixels.
    EXPECT_NEAR(n.position().x, 200, 1e-3f);
    EXPECT_NEAR(n.position().y, 300, 1e-3f);
}

TEST(RectLayout, SafeAreaInsetsShrinkAFittedPanel) {
    UiApp t(540, 960);
    t.ui->SetSafeAreaPixels({0, 20, 0, 40});
    Node& safe = CreateUiNode(*t.canvasNode, "Safe");
    RectOf(safe)->SetFitsSafeArea(true);
    Node& topBar = CreateUiNode(
        safe, "Bar",
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 100}});
    t.ui->Layout();
    EXPECT_NEAR(t.canvas->safeArea().top, 80, 1e-3f);  // canvas units at scale 0.5
    ExpectRect({0, 20, 540, 900}, RectOf(safe)->ScreenBounds(), "safe area");
    ExpectRect({0, 870, 540, 50}, RectOf(topBar)->ScreenBounds(), "bar under the notch");
}

TEST(GridLayout, PlacesCellsInRowsInChildOrderSkippingInactive) {
    UiApp t;
    Node& grid = CreateUiNode(*t.canvasNode, "Grid", AnchoredAt({0, 1}, {1000, 10}, {40, -100}));
    auto& g = grid.AddComponent<GridLayout>();
    g.SetCellSize({200, 150});
    g.SetSpacing({10, 20});
    g.SetPadding({5, 0, 0, 7});
    g.SetColumns(3);
    g.SetFitsContentHeight(true);
    std::vector<Node*> cells;
    for (int i = 0; i < 13; ++i) cells.push_back(&CreateUiNode(grid, "Cell"));
    cells[1]->SetActive(false);  // takes no place: the others close up
    t.ui->Layout();
    // Grid top-left in screen pixels: (40, 1920 - 100).
    const float left = 40, top = 1820;
    for (int k = 0; k < 12; ++k) {
        Node& cell = *cells[k < 1 ? k : k + 1];
        int col = k % 3, row = k / 3;
        ExpectRect({left + 5 + col * 210.0f, top - 7 - row * 170.0f - 150, 200, 150},
                   RectOf(cell)->ScreenBounds(), "cell");
    }
    // Four rows fit: padding 7 + 4 × 150 + 3 × 20.
    EXPECT_NEAR(RectOf(grid)->size().y, 667, 1e-3f);
}

TEST(VerticalLayout, StacksChildrenAtTheirHeightsAndStretchesTheirWidths) {
    UiApp t;
    Node& list = CreateUiNode(*t.canvasNode, "List", AnchoredAt({0, 1}, {500, 10}, {0, 0}));
    auto& v = list.AddComponent<VerticalLayout>();
    v.SetSpacing(10);
    v.SetPadding({20, 5, 30, 15});
    v.SetFitsContentHeight(true);
    const float heights[] = {100, 40, 60};
    std::vector<Node*> rows;
    for (float h : heights) rows.push_back(&CreateUiNode(list, "Row", {.sizeDelta = {50, h}}));
    t.ui->Layout();
    float y = 1920 - 15;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ExpectRect({20, y - heights[i], 450, heights[i]}, RectOf(*rows[i])->ScreenBounds(), "row");
        y -= heights[i] + 10;
    }
    EXPECT_NEAR(RectOf(list)->size().y, 15 + 200 + 20 + 5, 1e-3f);
}

}  // namespace
