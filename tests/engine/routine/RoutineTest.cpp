/*
 * Runs coroutines on a component and checks when each kind of wait resumes and what ends a routine
 * early. StartRoutine() runs the body up to its first wait, and later parts run inside
 * app.RunFrame(), which Frames() repeats. Frames have a fixed length of 0.05 s, so waits in
 * seconds turn into exact frame counts. Progress is seen through a shared log, flags or counters
 * passed to the routine by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"

using namespace engine;

namespace {

struct Owner : Component {};

struct RoutineTest : ::testing::Test {
    App app{AppOptions{.headless = true, .fixedFrameDelta = 0.05f}};  // 2.5 physics steps a frame
    Owner& owner = app.scenes().CreateScene("s").CreateNode("n").AddComponent<Owner>();
    std::vector<std::string> log;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndResumesNextFrame) {
    // The lambda is a temporary that dies at the end of this statement, while the routine lives
    // on. The log is therefore a parameter, which is kept in the coroutine frame; a capture would
    // dangle after the first wait.
    owner.StartRoutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("second frame");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, ScaledSecondsHoldAtTimeScaleZeroWhileRealSecondsRunOn) {
    auto scaled = [](bool& done) -> Routine {
        co_await Seconds(0.5f);
        done = true;
    };
    auto real = [](bool& done) -> Routine {
        co_await RealSeconds(0.5f);
        done = true;
    };
    bool scaledDone = false, realDone = false;
    owner.StartRoutine(scaled(scaledDone));
    owner.StartRoutine(real(realDone));
    app.SetTimeScale(0);
    Frames(20);  // one real second
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    app.SetTimeScale(1);
    // The 20 frames at scale zero added nothing to the scaled wait. It needs 0.5 / 0.05 = 10
    // frames from here, so it is still waiting after nine and done after the tenth.
    Frames(9);
    EXPECT_FALSE(scaledDone);
    Frames(1);
    EXPECT_TRUE(scaledDone);
}

// With 2.5 steps to a frame, some frames run more than one step, and the routine must resume in
// each of them. Four frames are 0.2 s, and at 0.02 s a step that makes 10.
TEST_F(RoutineTest, PhysicsStepWaitsResumeOncePerStep) {
    int steps = 0;
    owner.StartRoutine([](int& steps) -> Routine {
        for (;;) {
            co_await NextPhysicsStep();
            ++steps;
        }
    }(steps));
    Frames(4);  // 0.2 s: ten steps
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(app.time().fixedStepCount, 10u);
}

TEST_F(RoutineTest, UntilAndChildRoutinesResumeTheParentWhenDone) {
    bool gate = false;
    auto child = [](std::vector<std::string>& log, bool& gate) -> Routine {
        log.push_back("child waits");
        co_await Until([&gate] { return gate; });
        log.push_back("child done");
    };
    owner.StartRoutine([](std::vector<std::string>& log, auto child, bool& gate) -> Routine {
        // The parent stays suspended until the child has finished, not just until the child's
        // first wait. Once the gate opens, both finish within the same frame.
        co_await child(log, gate);
        log.push_back("parent after child");
    }(log, child, gate));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child waits"}));
    gate = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child waits", "child done", "parent after child"}));
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndDisablingTheOwnerStopsItsRoutines) {
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0, ticks = 0;
    auto body = [](int& destroyed, int& ticks) -> Routine {
        // The probe lives in the coroutine frame, so its destructor counts frames destroyed,
        // including those dropped in the middle of a wait.
        Probe probe{&destroyed};
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    RoutineHandle h = owner.StartRoutine(body(destroyed, ticks));
    owner.StartRoutine(body(destroyed, ticks));
    Frames(2);
    // Two routines ticking for two frames give 4. The count must still be 4 at the end, once both
    // are gone.
    EXPECT_EQ(ticks, 4);
    // Stopping destroys the frame at once, as the check right after it shows with no app frame in
    // between. Only the routine of this handle ends; the second one stays until its node is
    // deactivated.
    owner.StopRoutine(h);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(app.routines().IsRunning(h));
    owner.StopRoutine(h);  // a stale handle does nothing
    owner.node().SetActive(false);
    EXPECT_EQ(destroyed, 2);
    Frames(2);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(app.routines().Count(), 0u);
    // An inactive owner cannot start one.
    EXPECT_FALSE(owner.StartRoutine(body(destroyed, ticks)).valid());
}

// Disabling the owner from inside cannot cut off code that is already running. The body goes on to
// its next wait and is never resumed from there, and the routine no longer counts as running.
TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerEndsAtThatPoint) {
    owner.StartRoutine([](Owner& o, std::vector<std::string>& log) -> Routine {
        co_await NextFrame();
        o.SetEnabled(false);
        log.push_back("runs until the next wait");
        co_await NextFrame();
        log.push_back("never");
    }(owner, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"runs until the next wait"}));
    EXPECT_EQ(app.routines().Count(), 0u);
}

}  // namespace
