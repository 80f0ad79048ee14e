/*
 * Drives touches and the back key one frame at a time and checks what a frame gets to see. The
 * fixture tests make pointer and key calls on an Input inside a headless App, then run a frame,
 * which turns those calls into touches with phases. The last test builds its own App with a window
 * and pushes SDL events, so it reaches the same Input through the platform layer and also covers
 * pause and quit.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
}

class Touches : public ::testing::Test {
  protected:
    // The app owns the Input; the fixture keeps a plain pointer to it, valid as long as app lives.
    Touches() : app(Headless()) { input = &app.AddSystem(std::make_unique<Input>(app)); }
    // Runs one frame and returns the phases in the order of touches(), so one comparison checks
    // count, order and phase.
    std::vector<TouchPhase> Frame() {
        app.RunFrame();
        std::vector<TouchPhase> out;
        for (const Touch& t : input->touches()) out.push_back(t.phase);
        return out;
    }
    App app;
    Input* input;
};

using P = TouchPhase;
using Phases = std::vector<TouchPhase>;

TEST_F(Touches, OneTouchGoesThroughEveryPhaseAcrossFrames) {
    input->PointerDown(0, {10, 20});
    EXPECT_EQ(Frame(), Phases{P::Began});
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{10, 20}));
    EXPECT_EQ(Frame(), Phases{P::Stationary});
    input->PointerMove(0, {15, 20});
    // Two moves in one frame give one Moved. The delta runs from the last frame's position to the
    // newest: (18, 24) minus (10, 20) is (8, 4).
    input->PointerMove(0, {18, 24});
    EXPECT_EQ(Frame(), Phases{P::Moved});
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{8, 4}));
    input->PointerUp(0, {18, 24});
    EXPECT_EQ(Frame(), Phases{P::Ended});
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(Touches, ATouchThatBeginsAndEndsBetweenTwoFramesStillBegins) {
    input->PointerDown(0, {5, 5});
    input->PointerMove(0, {6, 5});
    input->PointerUp(0, {7, 5});
    EXPECT_EQ(Frame(), Phases{P::Began});
    // The release waited a frame, so that code polling once a frame sees both Began and Ended.
    EXPECT_EQ(Frame(), Phases{P::Ended});
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(Touches, FingersKeepTheirOrderAndCancelIsReported) {
    input->PointerDown(3, {1, 1});
    EXPECT_EQ(Frame(), Phases{P::Began});
    input->PointerDown(1, {2, 2});
    // Finger 3 came down first and stays in front of finger 1: order follows the presses, not the
    // ids.
    EXPECT_EQ(Frame(), (Phases{P::Stationary, P::Began}));
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);
    input->PointerCancel(3);
    input->PointerUp(1, {2, 2});
    EXPECT_EQ(Frame(), (Phases{P::Canceled, P::Ended}));
    EXPECT_EQ(Frame(), Phases{});
}

TEST_F(Touches, SpaceTapsOffScreenAndTheControlTestDecidesOverControls) {
    input->SpaceDown();
    input->SpaceUp();
    EXPECT_EQ(Frame(), Phases{P::Began});
    EXPECT_EQ(input->GetTouch(0).fingerId, Input::kKeyboardTouchId);
    input->SetControlTester([](Vec2 p) { return p.x >= 0 && p.x < 100; });
    EXPECT_FALSE(input->IsOverControl(input->GetTouch(0).position));
    EXPECT_TRUE(input->IsOverControl({50, 50}));
}

TEST_F(Touches, TheBackKeyIsReleasedForExactlyOneFrame) {
    input->BackKeyDown();
    app.RunFrame();
    EXPECT_TRUE(input->backKey());
    EXPECT_FALSE(input->backKeyReleased());
    input->BackKeyUp();
    app.RunFrame();
    EXPECT_FALSE(input->backKey());
    EXPECT_TRUE(input->backKeyReleased());
    app.RunFrame();
    EXPECT_FALSE(input->backKeyReleased());
    // A press and release between two frames is still one release.
    input->BackKeyDown();
    input->BackKeyUp();
    app.RunFrame();
    EXPECT_TRUE(input->backKeyReleased());
}

// The window backend on SDL's dummy video driver: real SDL events through the real pump.
TEST(SdlPlatformEvents, MouseKeysAndFocusBecomeTouchesBackKeyAndPause) {
    // SDL reads these when it starts its video and audio, so they must be set before
    // InstallPlatform.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AppOptions o;
    o.width = 200;
    o.height = 400;
    App app(o);
    InstallPlatform(app, o);
    auto* platform = app.GetSystem<SdlPlatform>();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->window(), nullptr);
    Input& input = *app.GetSystem<Input>();
    int ww, wh;
    SDL_GetWindowSize(platform->window(), &ww, &wh);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;  // the window's top edge: y up puts it at the screen's height
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event, so the same variable can be refilled for the next one.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    app.RunFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    PixelSize screen = app.GetSystem<RenderSystem>()->screenSize();
    EXPECT_NEAR(input.GetTouch(0).position.y, static_cast<float>(screen.height), 1.0f);
    EXPECT_TRUE(input.backKeyReleased());

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    app.RunFrame();
    EXPECT_TRUE(app.applicationPaused());
    // The type is still SDL_WINDOWEVENT from the push before. Focus gain and quit are then handled
    // in one frame.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    app.RunFrame();
    EXPECT_FALSE(app.applicationPaused());
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
