// Touch routing: event sequences, clicks, hit margins, switched-off canvases and hit testers,
// canvas groups, masks, sort order, and "is this touch over a control".
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::Recorder;
using uitest::UiApp;

// A 200 × 100 control centred at (540, 960): x 440..640, y 910..1010.
struct ButtonScreen : UiApp {
    ButtonScreen() {
        image = &CreateImage(*canvasNode, "Button",
                             {.anchoredPosition = {0, 0}, .sizeDelta = {200, 100}}, Color::White());
        // The recorder sits on the image's own node, so it logs the events sent to that control.
        recorder = &image->node().AddComponent<Recorder>();
        ui->Layout();
    }
    Image* image;
    Recorder* recorder;
};

TEST(PointerEvents, SequencesOfOneTouch) {
    // The expected list must match in full and in order, so an extra or missing event fails the
    // case too. A click comes after the up, and a touch that ends over the control also gives a
    // closing exit.
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        std::vector<std::string> events;
    } cases[] = {
        {"tap", {{540, 960}, {540, 960}}, {"enter", "down", "up", "click", "exit"}},
        {"down, exit, up: no click",
         {{540, 960}, {900, 960}, {900, 960}},
         {"enter", "down", "exit", "up"}},
        {"down, exit, enter, up: one click",
         {{540, 960}, {900, 960}, {600, 960}, {600, 960}},
         {"enter", "down", "exit", "enter", "up", "click", "exit"}},
        {"began outside, slid on: no down, no click",
         {{900, 960}, {540, 960}, {540, 960}},
         {"enter", "exit"}},
    };
    for (const Case& c : cases) {
        ButtonScreen t;
        t.Down(c.path.front());
        // Skips the first and last points, which Down and Up use. A two-point path such as the tap
        // therefore has no moves. Each helper runs a frame, so every step is handled before the
        // next.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) t.Move(c.path[i]);
        t.Up(c.path.back());
        EXPECT_EQ(t.recorder->events, c.events) << c.what;
    }
}

// What a pressed game button does: grow its hit area by 10 units a side while held.
class GrowWhilePressed : public PointerHandler {
  public:
    // Negative sides push the hit area outwards. The handler needs an Image on its own node, since
    // the result of GetComponent is used without a check.
    void OnPointerDown(const PointerEvent&) override {
        node().GetComponent<Image>()->SetHitMargin(Sides::All(-10));
    }
    // Clears the margin before the click arrives, because up is sent first. A release inside the
    // grown area must still count as a click.
    void OnPointerUp(const PointerEvent&) override {
        node().GetComponent<Image>()->SetHitMargin({});
    }
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

TEST(PointerEvents, NegativeHitMarginGrowsThePressedControl) {
    // The grown edge is at x 650: a release at 648 clicks, one at 652 does not.
    struct Case {
        float outside;
        int clicks;
    } cases[] = {{8, 1}, {12, 0}};
    for (const Case& c : cases) {
        UiApp t;  // scale 1: canvas units are pixels
        Image& img =
            CreateImage(*t.canvasNode, "Button", {.sizeDelta = {200, 100}}, Color::White());
        auto& h = img.node().AddComponent<GrowWhilePressed>();
        t.ui->Layout();
        t.Down({540, 960});
        // Released beyond the right edge (x 640) by `outside` units.
        t.Move({640 + c.outside, 960});
        t.Up({640 + c.outside, 960});
        EXPECT_EQ(h.clicks, c.clicks) << c.outside << " outside";
    }
}

TEST(PointerEvents, SwitchedOffCanvasOrHitTesterIgnoresTouches) {
    // Nothing is the control case: the same tap must click when all is switched on, which shows
    // that the other three fail because of the switch.
    enum class Off { Nothing, Canvas, HitTester, CanvasNode };
    for (Off off : {Off::Nothing, Off::Canvas, Off::HitTester, Off::CanvasNode}) {
        ButtonScreen t;
        if (off == Off::Canvas) t.canvas->SetEnabled(false);
        if (off == Off::HitTester) t.canvasNode->GetComponent<CanvasHitTester>()->SetEnabled(false);
        if (off == Off::CanvasNode) t.canvasNode->SetActive(false);
        t.Down({540, 960});
        t.Up({540, 960});
        bool reached = off == Off::Nothing;
        EXPECT_EQ(t.recorder->Count("click"), reached ? 1 : 0) << static_cast<int>(off);
        // The position query has to agree with the routing, so a switched-off canvas does not
        // block the game behind it either.
        EXPECT_EQ(t.ui->IsOverControl({540, 960}), reached) << static_cast<int>(off);
    }
}

TEST(PointerEvents, OverAControlIsKnownInTheFrameTheTouchBegins) {
    ButtonScreen t;
    // The game's tap test runs in a per-frame hook and asks about touches that began now.
    std::vector<std::pair<int, bool>> seen;
    // The hook asks in two ways, by finger id and by position, and records true only if both
    // agree. Both answers must be ready in the very frame in which the touch begins.
    t.app.AddHook(Stage::FrameHooks, [&] {
        for (const Touch& touch : t.input->touches())
            if (touch.phase == TouchPhase::Began)
                seen.emplace_back(touch.fingerId, t.ui->IsPointerOverControl(touch.fingerId) &&
                                                      t.input->IsOverControl(touch.position));
    });
    t.input->PointerDown(0, {540, 960});
    // Both touches start before one RunFrame, so the hook sees them in the same frame. This one
    // misses the button, which spans x 440..640.
    t.input->PointerDown(1, {100, 100});
    t.app.RunFrame();
    // Stops here if a touch is missing, since the next lines index into the list.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(0, true));
    EXPECT_EQ(seen[1], std::make_pair(1, false));
    // The Space key's tap lies off the screen and never touches a control.
    t.input->SpaceDown();
    t.app.RunFrame();
    EXPECT_FALSE(t.ui->IsPointerOverControl(Input::kKeyboardTouchId));
    EXPECT_FALSE(t.ui->IsPointerOverControl(7));  // a touch the UI never saw
}

TEST(PointerEvents, AnInputInstalledAfterTheUiStillReachesItInTheSameFrame) {
    // UiApp adds its Input before the canvas. This test needs the opposite order, so it builds the
    // app by hand.
    App app(uitest::Headless(1080, 1920));
    Scene& scene = app.scenes().CreateScene("late-input");
    Node& canvas = CreateCanvas(scene, "Canvas");
    CreateImage(canvas, "Button", {.sizeDelta = {200, 100}}, Color::White());
    Input& input = app.AddSystem(std::make_unique<Input>(app));
    app.RunFrame();  // the UI moves its hook behind the new Input's
    bool over = false;
    // Added after the first frame, when the UI has already moved its hook, so that this one asks
    // after the UI has seen the touch.
    app.AddHook(Stage::FrameHooks, [&] {
        for (const Touch& touch : input.touches())
            if (touch.phase == TouchPhase::Began)
                over = UiSystem::Current()->IsPointerOverControl(touch.fingerId);
    });
    input.PointerDown(3, {540, 960});
    app.RunFrame();
    EXPECT_TRUE(over);
}

TEST(PointerEvents, LabelsDoNotBlockButRaycastTargetsDo) {
    UiApp t;
    CreateLabel(*t.canvasNode, "Score", {.sizeDelta = {400, 200}}, "123", 60);
    t.ui->Layout();
    EXPECT_FALSE(t.ui->IsOverControl({540, 960}));
    // Images are raycast targets without being told to, and the alpha of the colour plays no part
    // in that.
    Image& blocker = CreateImage(*t.canvasNode, "Blocker", Stretched(), Color::Clear());
    t.ui->Layout();
    EXPECT_TRUE(t.ui->IsOverControl({540, 960})) << "a transparent raycast target still blocks";
    // No Layout follows: the flag has to count at the next query.
    blocker.SetRaycastTarget(false);
    EXPECT_FALSE(t.ui->IsOverControl({540, 960}));
}

TEST(PointerEvents, TopmostCanvasAndLastSiblingReceiveTheTouch) {
    ButtonScreen t;
    // A later sibling on the same spot covers the button.
    Image& cover = CreateImage(*t.canvasNode, "Cover", {.sizeDelta = {50, 50}}, Color::White());
    auto& coverRec = cover.node().AddComponent<Recorder>();
    // A second canvas below (sort order -1) with a control on the same spot never sees it.
    Node& below = CreateCanvas(*t.scene, "Below", {.sortOrder = -1});
    auto& belowRec =
        CreateImage(below, "Under", Stretched(), Color::White()).node().AddComponent<Recorder>();
    t.ui->Layout();
    // Cover, button and the lower canvas all lie under this point, yet only one of them may get
    // the tap.
    t.Down({540, 960});
    t.Up({540, 960});
    EXPECT_EQ(coverRec.Count("click"), 1);
    EXPECT_EQ(t.recorder->Count("click"), 0);
    EXPECT_EQ(belowRec.Count("click"), 0);
    // Raised above, the other canvas wins.
    below.GetComponent<Canvas>()->SetSortOrder(5);
    t.Down({540, 960});
    t.Up({540, 960});
    // The count was 0 after the first tap, so this 1 comes from the second tap alone.
    EXPECT_EQ(belowRec.Count("click"), 1);
}

TEST(PointerEvents, CanvasGroupsRuleTheirSubtree) {
    // A group that is not interactable still blocks the touch but gives no click. One that does
    // not block raycasts lets the touch through, so the point is not over a control at all.
    struct Case {
        bool interactable, blocks;
        bool over;
        int clicks;
    } cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, false, 0}};
    for (const Case& c : cases) {
        UiApp t;
        Node& panel = CreateUiNode(*t.canvasNode, "Panel", Stretched());
        auto& group = panel.AddComponent<CanvasGroup>();
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocks);
        // The plain node in between makes the button a grandchild, so the group's settings must
        // reach further than its direct children.
        Node& row = CreateUiNode(panel, "Row", Stretched());
        auto& rec = CreateImage(row, "Button", {.sizeDelta = {200, 100}}, Color::White())
                        .node()
                        .AddComponent<Recorder>();
        t.ui->Layout();
        t.Down({540, 960});
        t.Up({540, 960});
        EXPECT_EQ(t.ui->IsOverControl({540, 960}), c.over);
        EXPECT_EQ(rec.Count("click"), c.clicks);
    }
}

TEST(PointerEvents, MaskedChildrenAreNotHitOutsideTheMask) {
    UiApp t;
    Node& viewport =
        CreateUiNode(*t.canvasNode, "Viewport", {.sizeDelta = {400, 400}});  // 340..740, 760..1160
    viewport.AddComponent<RectMask>();
    // A child sticking out below the viewport.
    auto& rec =
        CreateImage(viewport, "Cell", {.anchoredPosition = {0, -300}, .sizeDelta = {400, 400}},
                    Color::White())
            .node()
            .AddComponent<Recorder>();
    t.ui->Layout();
    // The cell spans y 460..860 and the mask y 760..1160, so only 760..860 can be hit. The point
    // at 800 is inside both, the one at 700 only inside the cell.
    EXPECT_TRUE(t.ui->IsOverControl({540, 800}));
    EXPECT_FALSE(t.ui->IsOverControl({540, 700})) << "the part outside the mask is cut off";
    t.Down({540, 700});
    t.Up({540, 700});
    // Checks down rather than click, so that even the start of a touch outside the mask counts as
    // a failure.
    EXPECT_EQ(rec.Count("down"), 0);
}

}  // namespace
