// The game's button and switch on a real canvas with real touches: the press look, the grown
// hit area while held, the colour states, and the switch's look.
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ButonKod.h"
#include "game/screens/SwitchToggle.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;

/// A 200 × 200 button in the middle of a 1080 × 1920 screen (one canvas unit per pixel).
struct ButtonApp : uitest::UiApp {
    ButtonApp() {
        TweenManager::Install(app);
        Image& img =
            CreateImage(*canvasNode, "buton", AnchoredAt({0.5f, 0.5f}, {200, 200}), Color::White());
        // This icon is the button's first child, the node the alternative mode scales; with
        // raycasts off, a touch at the centre lands on the button's image and not on the icon over
        // it.
        CreateImage(img.node(), "icon", AnchoredAt({0.5f, 0.5f}, {80, 80}), Color::White())
            .SetRaycastTarget(false);
        button = &img.node().AddComponent<ButonKod>();
        // The listener captures this, so the fixture has to stay where it was built for as long as
        // the button can click.
        button->onClick.AddListener([this] { ++clicks; });
        image = &img;
        app.RunFrame();
    }
    Vec2 centre{540, 960};
    // Reads the button node's own scale; in the alternative mode it stays 1 while the child
    // shrinks.
    float scale() const { return button->node().localScale().x; }

    ButonKod* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};

TEST(ButonKod, PressSlideOffAndBack) {
    const struct {
        const char* name;
        bool comesBack;
        int clicks;
    } cases[] = {{"slides off and releases there", false, 0},
                 {"slides off, comes back and releases", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own app, so the click count starts from 0 and no press carries
        // over.
        ButtonApp t;
        t.Down(t.centre);
        EXPECT_FLOAT_EQ(t.scale(), ButonKod::_scaleFloatKUCUK) << "the press is not at once";
        EXPECT_EQ(t.image->hitMargin(), Sides::All(ButonKod::_paddingKUCUK));
        // The button spans x 440 to 640, so a finger at 940 is far beyond even the grown hit area.
        t.Move({t.centre.x + 400, t.centre.y});
        EXPECT_FLOAT_EQ(t.scale(), 1);
        EXPECT_EQ(t.image->hitMargin(), Sides{});
        Vec2 release{t.centre.x + 400, t.centre.y};
        if (c.comesBack) {
            t.Move(t.centre);
            EXPECT_FLOAT_EQ(t.scale(), ButonKod::_scaleFloatKUCUK)
                << "the pressed look did not return";
            release = t.centre;
        }
        t.Up(release);
        EXPECT_EQ(t.clicks, c.clicks);
        EXPECT_FLOAT_EQ(t.scale(), 1);
    }
}

// While held, the button keeps the finger up to 10 units beyond its (pressed) edge.
TEST(ButonKod, PressedHitAreaReachesTenUnitsOutside) {
    const struct {
        float outside;
        // The two distances lie 2 units either side of the 10-unit limit, so rounding in the
        // layout can't flip a case.
        bool stillOn;
    } cases[] = {{8, true}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outside);
        ButtonApp t;
        t.Down(t.centre);
        // The press has just changed the scale, and the bounds read next must be those of the
        // shrunken button: 200 units at 0.9 is 180, which puts its right edge at 630 and the two
        // touches at 638 and 642.
        t.ui->Layout();
        const Rect pressed = RectOf(t.button->node())->ScreenBounds();
        ASSERT_NEAR(pressed.width, 180, 0.5f);
        const Vec2 at{pressed.xMax() + c.outside, t.centre.y};
        t.Move(at);
        EXPECT_EQ(t.button->basili(), c.stillOn);
        t.Up(at);
        EXPECT_EQ(t.clicks, c.stillOn ? 1 : 0);
    }
}

TEST(ButonKod, DisabledButtonIgnoresTouchesAndShowsTheDisabledTint) {
    ButtonApp t;
    t.button->SetInteractable(false);
    const Color disabled = t.image->color();
    EXPECT_NEAR(disabled.r, 0.914f, 0.001f);
    EXPECT_NEAR(disabled.g, 0.914f, 0.001f);
    EXPECT_NEAR(disabled.a, 0.801f, 0.001f);
    // A second switch to the same state changes nothing (the tint is not applied twice).
    t.button->SetInteractable(false);
    // The image began white, so one multiplication by the tint gives the tint itself; a second
    // would darken red from 0.914 to about 0.835.
    EXPECT_EQ(t.image->color(), disabled);
    t.Down(t.centre);
    EXPECT_FLOAT_EQ(t.scale(), 1);
    t.Up(t.centre);
    EXPECT_EQ(t.clicks, 0);
    // The same button is enabled again, which also shows that the ignored touch left no pressed
    // state or late click behind.
    t.button->SetInteractable(true);
    EXPECT_EQ(t.image->color(), Color::White());
    t.Down(t.centre);
    t.Up(t.centre);
    EXPECT_EQ(t.clicks, 1);
}

TEST(ButonKod, AlternativeModeScalesTheFirstChildAndKeepsTheHitArea) {
    ButtonApp t;
    // Set after the fixture has already run a frame, so the mode has to take effect at the next
    // press.
    t.button->AltButonSystem = true;
    t.Down(t.centre);
    EXPECT_FLOAT_EQ(t.scale(), 1);
    EXPECT_FLOAT_EQ(t.button->node().child(0).localScale().x, ButonKod::_scaleFloatKUCUK);
    EXPECT_EQ(t.image->hitMargin(), Sides{});
    t.Up(t.centre);
    EXPECT_FLOAT_EQ(t.button->node().child(0).localScale().x, 1);
    EXPECT_EQ(t.clicks, 1);
}

/// A switch row: the toggle on a 400 × 120 row, its track and knob at the off position.
struct SwitchApp : uitest::UiApp {
    explicit SwitchApp(bool onAtStart) {
        TweenManager::Install(app);
        Image& row =
            CreateImage(*canvasNode, "row", AnchoredAt({0.5f, 0.5f}, {400, 120}), Color::White());
        toggle = &row.node().AddComponent<Toggle>();
        // The state is set before the look component exists, so the look has to read it from the
        // toggle at its start and can't count on a change event.
        toggle->SetIsOnWithoutNotify(onAtStart);
        track = &CreateImage(row.node(), "track", AnchoredAt({0.5f, 0.5f}, {160, 80}), kOffTrack);
        track->SetRaycastTarget(false);
        // The 68-unit knob at -40 covers -74 to -6 inside a track from -80 to 80, leaving a 6-unit
        // gap; the on position mirrors it at +40.
        knob = &CreateImage(track->node(), "knob", AnchoredAt({0.5f, 0.5f}, {68, 68}, {-40, 0}),
                            kOffKnob);
        knob->SetRaycastTarget(false);
        look = &row.node().AddComponent<SwitchToggle>();
        // Only the handle and the on colours are handed over; the off position and off colours
        // come from the scene as built, so all of this must be set before the first frame.
        look->uiHandleRectTransform = RectOf(knob->node());
        look->backgroundActiveColor = kOnTrack;
        look->handleActiveColor = kOnKnob;
        app.RunFrame();
    }
    Vec2 knobAt() const { return RectOf(knob->node())->anchoredPosition(); }

    static constexpr Color kOffTrack = Color::Hex(0x5A6188), kOnTrack = Color::Hex(0x2BB673);
    static constexpr Color kOffKnob = Color::Hex(0xDDDDDD), kOnKnob = Color::White();
    Toggle* toggle = nullptr;
    Image* track = nullptr;
    Image* knob = nullptr;
    SwitchToggle* look = nullptr;
};

TEST(SwitchToggle, OnAtStartShowsTheOnLookWithoutAnimation) {
    SwitchApp t(true);
    // Only the fixture's single frame has run, so a 0.4 s slide would still be on its way here.
    EXPECT_EQ(t.knobAt(), (Vec2{40, 0}));
    EXPECT_EQ(t.track->color(), SwitchApp::kOnTrack);
    EXPECT_EQ(t.knob->color(), SwitchApp::kOnKnob);
    EXPECT_EQ(t.look->handlePosition(), (Vec2{-40, 0})) << "the off position is the built one";
}

TEST(SwitchToggle, ChangeSlidesOnTheRealClockEvenWhilePaused) {
    SwitchApp t(false);
    EXPECT_EQ(t.knobAt(), (Vec2{-40, 0}));
    // A scale of 0 stops game time for the rest of the test, so the slide back is checked under
    // the same pause.
    t.app.SetTimeScale(0);
    t.Down({540, 960});
    t.Up({540, 960});
    ASSERT_TRUE(t.toggle->isOn());
    // InOutBack first swings back a little, so only "neither start nor end" holds here.
    EXPECT_NE(t.knobAt().x, -40.0f) << "the handle does not move with time stopped";
    EXPECT_NE(t.knobAt().x, 40.0f) << "the handle jumped instead of sliding";
    for (int i = 0; i < 11; ++i) t.app.RunFrame();
    // InOutBack is symmetric about its middle, so half the time means half the way from -40 to 40,
    // which is 0; the 8 units allow for a frame or so of offset.
    EXPECT_NEAR(t.knobAt().x, 0, 8) << "half way through its 0.4 s the handle is near the middle";
    for (int i = 0; i < 40; ++i) t.app.RunFrame();
    EXPECT_NEAR(t.knobAt().x, 40, 1e-3);
    EXPECT_EQ(t.track->color(), SwitchApp::kOnTrack);
    EXPECT_EQ(t.knob->color(), SwitchApp::kOnKnob);
    t.Down({540, 960});
    t.Up({540, 960});
    // Forty frames outlast the whole slide, so the knob and the colours are compared at rest.
    for (int i = 0; i < 40; ++i) t.app.RunFrame();
    EXPECT_NEAR(t.knobAt().x, -40, 1e-3);
    EXPECT_EQ(t.track->color(), SwitchApp::kOffTrack);
}

}  // namespace
