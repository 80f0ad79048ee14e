// Toggles, scroll views and buttons inside scroll views, driven by real touches through the
// Input system.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::UiApp;

TEST(Toggle, ClicksFlipTheValueAndNotifyButSilentSetsDoNot) {
    UiApp t;
    Image& bg = CreateImage(*t.canvasNode, "Switch", {.sizeDelta = {200, 100}}, Color::White());
    auto& toggle = bg.node().AddComponent<Toggle>();
    Image& check = CreateImage(bg.node(), "Check", Stretched({10, 10, 10, 10}), Color::Black());
    check.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    t.ui->Layout();
    EXPECT_FALSE(check.enabled());

    t.Down({540, 960});
    t.Up({540, 960});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(false);  // no change, no event
    toggle.SetIsOn(true);
    toggle.SetInteractable(false);
    t.Down({540, 960});
    t.Up({540, 960});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

// A 600 × 1000 viewport (x 240..840, y 460..1460) over 30 rows of 100 with 10 between:
// 30 × 100 + 29 × 10 = 3290 units of content, 2290 of scrolling.
struct ListScreen : UiApp {
    explicit ListScreen(ScrollBounds bounds = ScrollBounds::Elastic) {
        Image& vp =
            CreateImage(*canvasNode, "Viewport", {.sizeDelta = {600, 1000}}, Color::Hex(0x222222));
        vp.node().AddComponent<RectMask>();
        scroll = &vp.node().AddComponent<ScrollView>();
        scroll->SetBounds(bounds);
        Node& content = CreateUiNode(vp.node(), "Content");
        auto& list = content.AddComponent<VerticalLayout>();
        list.SetSpacing(10);
        list.SetFitsContentHeight(true);
        scroll->SetContent(*RectOf(content));
        for (int i = 0; i < 30; ++i) {
            Image& row = CreateImage(content, "Row", {.sizeDelta = {0, 100}}, Color::White());
            buttons.push_back(&row.node().AddComponent<Button>());
        }
        ui->Layout();
        ui->Layout();  // the content's height is fitted before its rectangle is laid out
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        input->PointerDown(0, from);
        app.RunFrame();
        for (int i = 1; i <= steps; ++i) {
            input->PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            app.RunFrame();
        }
        input->PointerUp(0, to);
        app.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    ScrollView* scroll;
    std::vector<Button*> buttons;
};

TEST(ScrollView, NormalizedPositionMapsAndClampsTheRange) {
    ListScreen t;
    EXPECT_NEAR(t.scroll->scrollRange(), 2290, 1e-3f);
    EXPECT_NEAR(t.scroll->normalizedPosition(), 1, 1e-5f) << "starts at the top";
    struct Case {
        float set, read, offset;
    } cases[] = {{0, 0, 2290}, {0.5f, 0.5f, 1145}, {1, 1, 0}, {1.7f, 1, 0}, {-3, 0, 2290}};
    for (const Case& c : cases) {
        t.scroll->SetNormalizedPosition(c.set);
        EXPECT_NEAR(t.scroll->normalizedPosition(), c.read, 1e-5f) << c.set;
        EXPECT_NEAR(t.scroll->offset(), c.offset, 1e-2f) << c.set;
    }
    // The last row is in view at the bottom.
    t.ui->Layout();
    EXPECT_NEAR(RectOf(t.buttons.back()->node())->ScreenBounds().y, 460, 1e-2f);
}

TEST(ScrollView, HorizontalContentScrollsLeftToRight) {
    UiApp t;
    // A 600-wide viewport (x 240..840) over a 2000-wide strip: 1400 of scrolling.
    Image& vp =
        CreateImage(*t.canvasNode, "Viewport", {.sizeDelta = {600, 300}}, Color::Hex(0x222222));
    vp.node().AddComponent<RectMask>();
    auto& scroll = vp.node().AddComponent<ScrollView>();
    scroll.SetAxis(ScrollAxis::Horizontal);
    Node& strip = CreateUiNode(vp.node(), "Strip", {.sizeDelta = {2000, 0}});
    scroll.SetContent(*RectOf(strip));
    t.ui->Layout();
    EXPECT_NEAR(scroll.scrollRange(), 1400, 1e-3f);
    EXPECT_NEAR(scroll.normalizedPosition(), 0, 1e-5f) << "starts at the left";
    EXPECT_NEAR(RectOf(strip)->ScreenBounds().x, 240, 1e-3f);
    scroll.SetNormalizedPosition(1);
    t.ui->Layout();
    EXPECT_NEAR(RectOf(strip)->ScreenBounds().xMax(), 840, 1e-3f) << "the right end in view";
    scroll.SetNormalizedPosition(0.5f);
    // A finger moving left pulls the strip left: further to the right end.
    t.Down({700, 960});
    for (int i = 1; i <= 4; ++i) t.Move({700.0f - 50 * i, 960});
    t.Up({500, 960});
    EXPECT_GT(scroll.normalizedPosition(), 0.5f + 100.0f / 1400);
}

TEST(ScrollView, DragPastTheTopStretchesThenSpringsBack) {
    ListScreen t;
    t.Drag({540, 900}, {540, 600}, 6);  // pulls the content down, past its top edge by 300
    EXPECT_LT(t.scroll->offset(), -10);
    EXPECT_GT(t.scroll->offset(), -300) << "the stretch resists";
    t.Frames(90);  // 1.5 s at 60 frames per second
    EXPECT_NEAR(t.scroll->offset(), 0, 0.5f);
    EXPECT_NEAR(t.scroll->normalizedPosition(), 1, 1e-3f);
}

TEST(ScrollView, ClampedBoundsNeverPassTheEdge) {
    ListScreen t(ScrollBounds::Clamped);
    float lowest = 0;
    t.input->PointerDown(0, {540, 900});
    t.app.RunFrame();
    for (int i = 1; i <= 6; ++i) {
        t.input->PointerMove(0, {540, 900.0f - 50 * i});
        t.app.RunFrame();
        lowest = std::min(lowest, t.scroll->offset());
    }
    EXPECT_EQ(lowest, 0);
}

TEST(ScrollView, AFlingCoastsAndStaysInRangeEvenWhilePaused) {
    ListScreen t;
    t.app.SetTimeScale(0);               // the list moves on the unscaled clock
    t.Drag({540, 700}, {540, 1300}, 4);  // 600 units up in 4 frames
    // The finger's first 150 units go to passing the drag threshold; the content follows
    // from there, so the list does not jump when the drag starts.
    float released = t.scroll->offset();
    EXPECT_GT(released, 450);
    EXPECT_LT(released, 600);
    EXPECT_GT(t.scroll->velocity(), 1000);
    t.Frames(30);
    EXPECT_GT(t.scroll->offset(), released + 200) << "inertia carries it on";
    t.Frames(400);
    EXPECT_EQ(t.scroll->velocity(), 0);
    EXPECT_GE(t.scroll->offset(), 0);
    EXPECT_LE(t.scroll->offset(), t.scroll->scrollRange() + 0.5f);
}

TEST(ScrollView, ADragOverAButtonClicksNothingButATapClicksIt) {
    ListScreen t;
    int clicks = 0;
    for (Button* b : t.buttons) b->onClick.AddListener([&] { ++clicks; });
    t.Drag({540, 1400}, {540, 1200}, 4);
    EXPECT_EQ(clicks, 0);
    t.Frames(120);
    t.Down({540, 1000});
    EXPECT_TRUE(t.buttons.front()->pressed() || t.buttons[1]->pressed() || clicks == 0);
    t.Up({540, 1000});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
