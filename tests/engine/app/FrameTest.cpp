/*
 * Drives an App by hand, frame by frame, and checks the order of stages, the clocks, pause and
 * quit, frame pacing and the seeded random numbers. The frame-order test gathers entries from a
 * component, a routine, stage hooks and the dispatcher in one shared list, so the position of an
 * entry shows when its code ran. A fixed frame delta replaces real time where clocks are checked,
 * which makes step counts exact. The pacing tests report a display rate and then read back which
 * rate and vsync choice the App settled on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/Random.h"

using namespace engine;

namespace {

// Shared by the component and the test's hooks, so a test must clear it before the part it wants
// to compare.
std::vector<std::string> order;

// Logs each callback it gets. The routine starts from the first Update only; without the flag
// every frame would add another one and "routine" would show up several times per frame.
class Stages : public Component {
    void Start() override { order.push_back("Start"); }
    void FixedUpdate() override { order.push_back("FixedUpdate"); }
    void Update() override {
        order.push_back("Update");
        if (!started_) {
            started_ = true;
            StartRoutine(Waiter());
        }
    }
    Routine Waiter() {
        for (;;) {
            // Waiting comes before logging, so the frame that starts the routine logs nothing for
            // it; the first entry comes when it resumes.
            co_await NextFrame();
            order.push_back("routine");
        }
    }
    bool started_ = false;
};

TEST(Frame, StagesRunInTheDocumentedOrder) {
    order.clear();
    // One frame of 0.02 s is exactly one physics step, so FixedUpdate appears once per frame.
    App app(AppOptions{.headless = true, .fixedFrameDelta = 0.02f});
    for (Stage s :
         {Stage::Poll, Stage::FixedHooks, Stage::FixedTweens, Stage::PhysicsStep, Stage::FrameHooks,
          Stage::FrameTweens, Stage::Dispatch, Stage::Render, Stage::EndOfFrame}) {
        app.AddHook(s, [s] { order.push_back("stage" + std::to_string(static_cast<int>(s))); });
    }
    app.scenes().CreateScene("s").CreateNode("n").AddComponent<Stages>();
    app.RunFrame();
    app.dispatcher().Enqueue([] { order.push_back("queued"); });
    // The first frame also holds Start and the launch of the routine. Dropping it leaves one
    // steady frame to compare.
    order.clear();
    app.RunFrame();
    // Each hook runs after the engine's own work of its stage: FixedUpdate comes before stage0's
    // neighbour stage1, the routine resumes between stage4 and stage5, and the queued call runs
    // just before stage6.
    EXPECT_EQ(order, (std::vector<std::string>{"stage0", "FixedUpdate", "stage1", "stage2",
                                               "stage3", "Update", "stage4", "routine", "stage5",
                                               "queued", "stage6", "stage7", "stage8"}));
}

TEST(Frame, ClocksCapTheScaledDeltaAndStepPhysicsEveryFiftiethOfASecond) {
    App app(AppOptions{.headless = true, .fixedFrameDelta = 1.0f / 60.0f});
    // 60 frames of 1/60 s make one second, which is 50 steps of 0.02 s.
    for (int i = 0; i < 60; ++i) app.RunFrame();
    EXPECT_EQ(app.time().frameCount, 60u);
    EXPECT_EQ(app.time().fixedStepCount, 50u);
    EXPECT_NEAR(app.time().time, 1.0, 1e-5);

    // A time scale of zero stops scaled time and physics, but the real clock goes on: 30 more
    // frames add 0.5 s to the first second.
    app.SetTimeScale(0);
    for (int i = 0; i < 30; ++i) app.RunFrame();
    EXPECT_EQ(app.time().fixedStepCount, 50u);
    EXPECT_EQ(app.time().deltaTime, 0.0f);
    EXPECT_NEAR(app.time().realtimeSinceStartup, 1.5, 1e-5);

    App slow(AppOptions{.headless = true, .fixedFrameDelta = 0.5f});
    slow.SetTimeScale(0.5f);
    slow.RunFrame();
    // The cap comes before the scale: 0.5 s is cut to 1/3 s, then halved to about 0.167 s. Scaling
    // first would give 0.25 s, which is under the cap.
    EXPECT_FLOAT_EQ(slow.time().deltaTime, (1.0f / 3.0f) * 0.5f);
    EXPECT_FLOAT_EQ(slow.time().unscaledDeltaTime, 0.5f);
}

TEST(Frame, PauseAndQuitReachComponentsOnce) {
    struct Listener : Component {
        std::vector<std::string>* log = nullptr;
        void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log->push_back("quit"); }
    };
    std::vector<std::string> log;
    App app(AppOptions{.headless = true, .frames = 3});
    // The log pointer starts as null and both callbacks write through it, so it is set before any
    // event can arrive.
    app.scenes().CreateScene("s").CreateNode("n").AddComponent<Listener>().log = &log;
    app.SetApplicationPaused(true);
    // Pausing twice is no change of state, so it must not add a second "pause".
    app.SetApplicationPaused(true);
    app.SetApplicationPaused(false);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.time().frameCount, 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// Which rate a windowed loop keeps, and when it leaves the pace to the display's vsync.
TEST(Pacing, TheRateFollowsTheDisplayOrTheSettingAndVsyncOnlyADisplayThatSaysItsRate) {
    const struct {
        const char* name;
        bool headless;
        int target;
        double display;  // what the platform reports; 0: the display does not say
        double rate;
        bool vsync;
    } cases[] = {
        {"headless", true, AppOptions::kFollowDisplay, 120, 0, false},
        {"display of 60 Hz", false, AppOptions::kFollowDisplay, 60, 60, true},
        {"display of 120 Hz", false, AppOptions::kFollowDisplay, 120, 120, true},
        {"display of 90 Hz", false, AppOptions::kFollowDisplay, 90, 90, true},
        {"display that does not say", false, AppOptions::kFollowDisplay, 0, 60, false},
        {"a number", false, 30, 120, 30, false},
        {"unpaced", false, 0, 120, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app(AppOptions{.headless = c.headless, .targetFrameRate = c.target});
        app.SetDisplayRefreshRate(c.display);
        EXPECT_DOUBLE_EQ(app.pacedFrameRate(), c.rate);
        EXPECT_EQ(app.wantsVsync(), c.vsync);
    }
}

TEST(Pacing, AVsyncThatDoesNotWaitHandsThePaceToTheSleep) {
    App app(AppOptions{.headless = false, .targetFrameRate = AppOptions::kFollowDisplay});
    app.SetDisplayRefreshRate(60);
    app.SetPresentWaitsForVsync(true);
    // Frames of an empty App take microseconds, far less than half a 60 Hz refresh: a present
    // that waited for the display could not return that fast.
    for (int i = 0; i < 20; ++i) app.RunFrame();
    // Twenty quick frames are tolerated and 32 are not, so the switch away from vsync lies
    // somewhere between.
    EXPECT_TRUE(app.wantsVsync()) << "a few quick frames (a hidden window) keep vsync";
    for (int i = 0; i < 12; ++i) app.RunFrame();
    EXPECT_FALSE(app.wantsVsync());
    // Only the means of waiting changes; the target rate still comes from the display.
    EXPECT_DOUBLE_EQ(app.pacedFrameRate(), 60);
}

TEST(Random, RangesKeepTheirEndsAndASeedRepeats) {
    // Equal seeds give equal sequences only while both generators get the same calls in the same
    // order, so each draw from one is matched by a draw from the other.
    Random a(42), b(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(3, 7);
        ASSERT_EQ(v, b.Range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_EQ(f, b.Range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives its lower end.
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
