// Tweens driven by a TweenManager of their own, stepped by hand: life, loops, control,
// callbacks, values, paths and punches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Drives tweens from a private TweenManager with exact time steps, so that values and callback
// order can be checked without an App. Most tests build a tween on `value` with FloatTo, advance
// it with Step, and compare the number or the text from Log. Getters, setters and callbacks
// capture the fixture or locals by reference, so whatever they touch has to live as long as the
// tween is updated. Tests clear `log` between phases, so that each comparison covers just the
// calls since the last clear.
class TweenTest : public ::testing::Test {
  protected:
    // A float target read and written through getter and setter, like any property.
    Tween FloatTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                duration);
    }
    // Feeds the Scaled group alone, which is where a tween without SetUpdate runs. `times` makes
    // separate updates: Step(0.25f, 2) is not the same as Step(0.5f), because callbacks fire per
    // update.
    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(UpdateGroup::Scaled, seconds);
    }
    // Appends every callback of `t` to `log` under its name.
    template <class H>
    void Record(H t, const std::string& prefix = "") {
        // Callbacks attached to a tween that is already running miss the earlier events, so tests
        // that call Record after a Step see no "start" or "play" from the first update.
        t.OnStart([this, prefix] { log.push_back(prefix + "start"); })
            .OnPlay([this, prefix] { log.push_back(prefix + "play"); })
            .OnUpdate([this, prefix] { log.push_back(prefix + "update"); })
            .OnRewind([this, prefix] { log.push_back(prefix + "rewind"); })
            .OnStepComplete([this, prefix] { log.push_back(prefix + "step"); })
            .OnComplete([this, prefix] { log.push_back(prefix + "complete"); })
            .OnPause([this, prefix] { log.push_back(prefix + "pause"); })
            .OnKill([this, prefix] { log.push_back(prefix + "kill"); });
    }
    std::string Log() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }

    TweenManager tweens;
    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, DelayExcessGoesIntoTheTweenAndStartIsReadAtStart) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 2;  // changed after the tween was made: the start is read when the delay ends
    // Leaves 0.1 s of the delay. The next step of 0.35 s uses that up and passes the other 0.25 s
    // to the tween: 2 + 8 × 0.25 = 4.
    Step(0.4f);
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(t.IsStarted());
    Step(0.35f);  // 0.25 s into the tween
    EXPECT_NEAR(value, 2 + 8 * 0.25f, 1e-5f);
    Step(1);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive()) << "auto-kill at completion";
}

TEST_F(TweenTest, CallbacksOfAWholeLifeInOrder) {
    Tween t = FloatTo(1, 1).SetLoops(2).SetAutoKill(false);
    Record(t);
    Step(0.5f);
    EXPECT_EQ(Log(), "start play update");
    log.clear();
    // Goes from 0.5 s to 1.5 s. The update callback fires once per update, not once per cycle
    // touched, and the step callback follows it.
    Step(1.0f);  // crosses the first cycle's end
    EXPECT_EQ(Log(), "update step");
    log.clear();
    Step(1.0f);  // completes: kept, so paused at its end
    EXPECT_EQ(Log(), "update step complete pause");
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    log.clear();
    t.Kill();
    EXPECT_EQ(Log(), "kill");
    EXPECT_FALSE(t.IsActive());
}

// One row of the loop table, for a linear tween from 0 to 1 with cycles of 1 s. Whole seconds of
// `elapsed` count as completed cycles and the rest is the place within the current one, up to the
// end of the last cycle.
struct LoopCase {
    LoopType type;
    int loops;
    float elapsed;  // one update of this length from the start
    float expected;
    int completedLoops;
};

TEST_F(TweenTest, LoopsAcrossSeveralCyclesInOneUpdate) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 2.25f, 0.25f, 2},    // third cycle, a quarter in
        {LoopType::Yoyo, 4, 1.25f, 0.75f, 1},       // return leg, mirrored
        {LoopType::Yoyo, 4, 3.5f, 0.5f, 3},         // fourth leg (a return) half way
        {LoopType::Yoyo, 2, 5.0f, 0.0f, 2},         // there and back: ends at the start
        {LoopType::Incremental, 3, 2.5f, 2.5f, 2},  // each cycle adds the change again
        {LoopType::Incremental, 3, 9.0f, 3.0f, 3},  // clamped at the end of the last cycle
        {LoopType::Restart, -1, 7.75f, 0.75f, 7},   // forever
        {LoopType::Yoyo, -1, 7.75f, 0.25f, 7},
    };
    for (const LoopCase& c : cases) {
        // The start is read from `value` at the first update, so a result left by the previous
        // case would shift this one.
        value = 0;
        Tween t = FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetAutoKill(false);
        Step(c.elapsed);
        EXPECT_NEAR(value, c.expected, 1e-5f)
            << "type " << int(c.type) << " loops " << c.loops << " at " << c.elapsed;
        EXPECT_EQ(t.CompletedLoops(), c.completedLoops)
            << "type " << int(c.type) << " at " << c.elapsed;
        // Needed because the tweens are kept: an endless one would go on writing `value` during
        // the next case's step.
        t.Kill();
    }
}

TEST_F(TweenTest, YoyoReturnLegMirrorsTheEase) {
    // The return leg is the forward leg played backwards: at 1.25 s it shows the value of 0.75 s.
    FloatTo(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    // 0.25 s into the return leg the time is mirrored to 0.75, and then eased: 0.75² = 0.5625.
    // Easing the return leg from its own beginning would give 1 - 0.25² = 0.9375 instead.
    Step(1.25f);
    EXPECT_NEAR(value, 0.75f * 0.75f, 1e-5f);
}

TEST_F(TweenTest, RestartOfAKeptTweenReplaysFromItsStartWithItsDelay) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Step(2);
    EXPECT_EQ(value, 10);
    Record(t);
    // The tween goes back to the start it read the first time, 0, although the getter would now
    // return 10.
    t.Restart();
    EXPECT_EQ(value, 0) << "restart shows the start at once";
    EXPECT_EQ(Log(), "update rewind");
    log.clear();
    Step(0.25f);
    EXPECT_EQ(value, 0) << "waits its delay again";
    // 0.25 s of the delay is left, so 0.25 s reaches the tween: 10 × 0.25 = 2.5. The log below
    // also shows that the step spent wholly in the delay fired no callbacks.
    Step(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    EXPECT_EQ(Log(), "start play update") << "a restarted tween starts again";
    t.Restart(false);
    Step(0.5f);
    EXPECT_NEAR(value, 5, 1e-5f) << "without its delay";
}

TEST_F(TweenTest, BackwardsToTheStartRewindsAndNeverCompletes) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.5f);
    // Recorded after the first step and while the tween is playing, so neither "start" nor a
    // "play" for the change of direction is expected below.
    Record(t);
    t.PlayBackwards();
    Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    // Only 0.25 s remains back to the start; the surplus is dropped and the tween pauses at 0.
    Step(0.5f);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Log(), "update update rewind pause");
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    log.clear();
    // Play keeps the current direction, which is still backwards at position 0. PlayForward is
    // what turns it round.
    t.Play();  // no room backwards: nothing happens
    EXPECT_FALSE(t.IsPlaying());
    t.PlayForward();
    Step(2);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Log(), "play update step complete pause") << "finishing the only cycle is a step too";
}

TEST_F(TweenTest, CompletedTweenCanPlayItselfBackwardsFromItsCompleteCallback) {
    // A pop that swaps the shown number at its smallest point and goes back to full size.
    Tween t;
    int completes = 0;
    // Keeping the tween matters: with auto-kill it would be gone after completing and could not
    // run back. `t` is declared first because the callback captures it by reference and reads it
    // later, once the assignment is done.
    t = FloatTo(1, 0.1f).SetAutoKill(false).OnComplete([&] {
        ++completes;
        t.PlayBackwards();
    });
    // Two steps reach the end at 0.1 s, where the callback reverses the tween, and two more bring
    // it back to 0.
    Step(0.05f, 4);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(completes, 1) << "playing backwards to the start does not complete again";
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, CompleteAndKill) {
    Tween infinite = FloatTo(10, 1).SetLoops(-1);
    Step(0.5f);
    const float before = value;
    infinite.Complete();
    EXPECT_EQ(value, before) << "an infinite tween cannot complete";
    EXPECT_TRUE(infinite.IsActive());
    // An endless tween would otherwise keep writing `value` in the steps below.
    infinite.Kill();

    Tween kept = FloatTo(10, 1).SetAutoKill(false).SetDelay(1);
    Record(kept);
    // Completes a tween that has never been updated and still has its whole delay ahead, so the
    // end value is set without the start events.
    kept.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(Log(), "update complete pause") << "no start, no step complete";
    EXPECT_TRUE(kept.IsActive());

    log.clear();
    value = 0;
    Tween doomed = FloatTo(4, 1);
    Record(doomed);
    Step(0.5f);
    log.clear();
    // Kill(true) jumps to the end and fires "complete" before "kill". Unlike the kept tween above,
    // this one logs no "pause".
    doomed.Kill(true);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(Log(), "update complete kill");
    // Starts from the 4 left by the tween before it, so half way to 8 is 6.
    Tween frozen = FloatTo(8, 1).SetEase(Ease::Linear);
    Step(0.5f);
    frozen.Kill();
    Step(1);
    EXPECT_NEAR(value, 6, 1e-5f) << "killed where it stood";
}

TEST_F(TweenTest, GotoJumpsPausedOrPlaying) {
    Tween t = FloatTo(1, 1).SetEase(Ease::Linear).SetLoops(3).SetDelay(5);
    // Goto counts time within the tween, past the 5 s delay: 2.25 s is two full cycles and a
    // quarter of the third. Without the second argument it also pauses the tween, so the step
    // below changes nothing.
    t.Goto(2.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_FALSE(t.IsPlaying());
    Step(1);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    // Passing true leaves the tween playing: 1.5 s plus the 0.25 s step is 1.75 s, three quarters
    // through the second cycle.
    t.Goto(1.5f, true);
    Step(0.25f);  // no delay: it counts as elapsed
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    // A time beyond the three cycles is clamped to the end of the last one.
    t.Goto(100);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, TimeScaleChangesMidPlay) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear);
    Step(0.25f);
    // A new scale applies to later time only and keeps the position: 2.5 so far, then 0.25 s × 2
    // adds 5, and at scale 0.5 the last step adds 1.25.
    t.SetTimeScale(2);
    Step(0.25f);
    EXPECT_NEAR(value, 7.5f, 1e-5f);
    t.SetTimeScale(0.5f);
    Step(0.25f);
    EXPECT_NEAR(value, 8.75f, 1e-5f);
}

TEST_F(TweenTest, UpdateGroupsAreSeparate) {
    float a = 0, b = 0, c = 0;
    tweens.To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear);
    tweens.To<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateGroup::Unscaled);
    tweens.To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateGroup::Physics);
    tweens.Update(UpdateGroup::Unscaled, 1.0f);  // one real step is at most 0.15 s
    tweens.Update(UpdateGroup::Physics, 0.02f);
    EXPECT_EQ(a, 0);
    EXPECT_NEAR(b, 0.15f, 1e-6f);
    EXPECT_NEAR(c, 0.02f, 1e-6f);
}

TEST_F(TweenTest, ChangeEndValueRewindsAPlayingTween) {
    Tween t = FloatTo(10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.5f);
    ASSERT_NEAR(value, 5, 1e-5f);
    Record(t);
    // Goes back to the start without calling the setter's callbacks, so the next half second
    // covers the first half of 0 to 20.
    t.ChangeEndValue(20.0f);
    EXPECT_EQ(Log(), "") << "no update fired";
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_NEAR(value, 10, 1e-5f) << "from the old start 0 towards 20, half way";
    t.ChangeEndValue(30.0f, true);  // snap: the start is re-read (10)
    Step(0.5f);
    EXPECT_NEAR(value, 20, 1e-5f);

    // A completed, kept tween stays paused at its new start until played.
    Step(1);
    ASSERT_TRUE(t.IsComplete());
    // Gives start, end and duration at once: one second of the new two is half way from 1 to 3.
    t.ChangeValues(1.0f, 3.0f, 2);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_FALSE(t.IsComplete());
    t.Play();
    Step(1);
    EXPECT_NEAR(value, 2, 1e-5f) << "new duration 2 s";
}

TEST_F(TweenTest, ValueTweenGoesOnFromItsLastValue) {
    int shown = -1;
    Tween count = tweens.Value<int>(200, 800, 1, [&](int v) { shown = v; })
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false);
    Step(0.5f);
    EXPECT_EQ(shown, 500);
    // A Value tween has no getter to re-read, so the new start is the last value it passed to the
    // setter: 500. Half way from there to 100 is 300.
    count.ChangeEndValue(100, true);  // retarget from what it shows
    Step(0.5f);
    EXPECT_EQ(shown, 300);
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEven) {
    int v = 0;
    Tween t = tweens.To<int>([&] { return v; }, [&](int x) { v = x; }, 10, 1)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false);
    struct Case {
        int end, expected;  // half way from 0
    };
    // Halves that fall between two integers go to the even one: 2.5 to 2, 3.5 to 4, 1.5 to 2, and
    // likewise for negatives, -2.5 to -2.
    const Case cases[] = {{5, 2}, {7, 4}, {10, 5}, {-5, -2}, {-7, -4}, {3, 2}};
    for (const Case& c : cases) {
        // Sets the start explicitly, because `v` still holds the previous case's result.
        t.ChangeValues(0, c.end);
        t.Goto(0.5f);
        EXPECT_EQ(v, c.expected) << "half of " << c.end;
    }
}

TEST_F(TweenTest, ShortestRotationAndFullTurns) {
    Vec3 angles{0, 0, 350};
    tweens.Rotate([&] { return angles; }, [&](Vec3 v) { angles = v; }, Vec3{0, 0, 10}, 1)
        .SetEase(Ease::Linear);
    // From 350 to 10 the short way is +20, not -340, so half way is 360. The value is not wrapped
    // back to 0.
    Step(0.5f);
    EXPECT_NEAR(angles.z, 360, 1e-4f) << "the short way crosses 360";
    Vec3 spin{};
    tweens
        .Rotate([&] { return spin; }, [&](Vec3 v) { spin = v; }, Vec3{0, 0, -360}, 2,
                RotationMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Three seconds are one and a half cycles of 2 s: -360 - 180 = -540. The short way from 0 to
    // -360 would be no turn at all, hence the Beyond360 mode.
    Step(0.5f, 6);
    EXPECT_NEAR(spin.z, -540, 1e-3f) << "a full turn per cycle, adding up";
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5;
    // The end is added to the start: 5 + (-2) = 3.
    FloatTo(-2, 1).SetRelative().SetEase(Ease::Linear);
    Step(1);
    EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, InertHandlesAfterKillAndAfterRecycling) {
    Tween first = FloatTo(1, 1).SetRecyclable();
    // A recyclable tween goes to the pool when killed, and the next tween of the same kind takes
    // it from there.
    first.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(tweens.PooledCount(), 1u);
    float other = 0;
    Tween second = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 5, 1)
                       .SetEase(Ease::Linear);
    EXPECT_EQ(tweens.PooledCount(), 0u) << "the pooled tween was reused";
    // Both handles now name the same slot, so the index alone cannot tell a dead handle from a
    // live one.
    EXPECT_EQ(first.id().index, second.id().index);
    // The old handle must not drive its successor.
    first.Pause().SetTimeScale(100).Complete();
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    Step(0.5f);
    EXPECT_NEAR(other, 2.5f, 1e-5f);
    EXPECT_EQ(value, 0);
    Tween none;
    none.Play().Restart();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, HandlesOfADestroyedManagerAreInert) {
    Tween t;
    {
        // Destroyed at the end of this block while `t` lives on, so the handle has to notice that
        // its manager is gone.
        TweenManager other;
        t = other.To<float>([] { return 0.0f; }, [](float) {}, 1, 1);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Kill();
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    // Targets are plain ids here; no object with these ids has to exist for the tweens to be
    // grouped and killed by them.
    ObjectId a{7, 1}, b{8, 1};
    float x = 0;
    auto make = [&](ObjectId target) {
        return tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1, 1).SetTarget(target);
    };
    Tween t1 = make(a), t2 = make(a), t3 = make(b);
    EXPECT_EQ(tweens.CountTweens(a), 2);
    EXPECT_EQ(tweens.Kill(a), 2);
    EXPECT_FALSE(t1.IsActive());
    EXPECT_FALSE(t2.IsActive());
    EXPECT_TRUE(t3.IsActive());
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PunchSwingsAroundItsStart) {
    // 0.3 s, vibrato 10, elasticity 1: three swings of 0.05, 0.1 and 0.15 s, to +180, -120, 0.
    Vec3 r{};
    Tween t = tweens.Punch([&] { return r; }, [&](Vec3 v) { r = v; }, Vec3{0, 180, 0}, 0.3f, 10, 1)
                  .SetAutoKill(false);
    struct Point {
        float time, y;
    };
    // Each swing eases with OutQuad, which covers 1 - 0.5² = 0.75 of its distance in half its
    // time. The second swing is 300 long, from 180 to -120, so its middle is 180 - 225 = -45.
    const Point points[] = {
        {0.025f, 180 * 0.75f},         // half of the first swing, OutQuad
        {0.05f, 180},                  // the punch
        {0.10f, 180 - 300 * 0.75f},    // half way to -120
        {0.15f, -120},                 // the swing past the start
        {0.225f, -120 + 120 * 0.75f},  // half way home
        {0.30f, 0},
    };
    for (const Point& p : points) {
        t.Goto(p.time);
        EXPECT_NEAR(r.y, p.y, 1e-3f) << "at " << p.time;
        EXPECT_NEAR(r.x, 0, 1e-6f);
    }
    // Elasticity 0 swings only between start and punch.
    Vec3 s{};
    Tween soft = tweens.Punch([&] { return s; }, [&](Vec3 v) { s = v; }, Vec3{1, 0, 0}, 0.3f, 10, 0)
                     .SetAutoKill(false);
    // The end of the second swing, where the tween above stood at -120, is the start value here.
    soft.Goto(0.15f);
    EXPECT_NEAR(s.x, 0, 1e-6f);
}

TEST_F(TweenTest, PathThroughThreePointsEndsOnTheLastAtConstantSpeed) {
    Vec3 p{0, 0, 0};
    const Vec3 waypoints[] = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    Tween t = tweens.Path([&] { return p; }, [&](Vec3 v) { p = v; }, waypoints, 1.5f)
                  .SetEase(Ease::Linear);
    // Begins with the start point, so that the 12 steps give 12 distances. 12 × 0.125 s is exactly
    // 1.5 s, which ends the path on the last step.
    std::vector<Vec3> samples{p};
    for (int i = 0; i < 12; ++i) {
        Step(0.125f);
        samples.push_back(p);
    }
    EXPECT_EQ(p, (Vec3{3, 1, 0})) << "exactly on the last waypoint";
    EXPECT_FALSE(t.IsActive());
    // Equal time steps cover (nearly) equal lengths along the curve.
    float minStep = 1e9f, maxStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        float d = Vec3::Distance(samples[i - 1], samples[i]);
        minStep = std::min(minStep, d);
        maxStep = std::max(maxStep, d);
    }
    EXPECT_LT(maxStep / minStep, 1.1f);

    // The curve passes through every waypoint; the start already on the first adds no point.
    Vec3 q{1, 1, 0};
    Tween kept = tweens.Path([&] { return q; }, [&](Vec3 v) { q = v; }, waypoints, 1)
                     .SetEase(Ease::Linear)
                     .SetAutoKill(false);
    float closest = 1e9f;
    for (int i = 0; i <= 400; ++i) {
        // The kept tween can be sampled at any time, including its end at i = 400. The samples lie
        // close enough together for one to fall within 0.01 of the middle waypoint.
        kept.Goto(static_cast<float>(i) / 400);
        closest = std::min(closest, Vec3::Distance(q, waypoints[1]));
    }
    EXPECT_LT(closest, 0.01f);
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirTween) {
    Tween t;
    int updates = 0;
    t = FloatTo(1, 1).OnUpdate([&] {
        if (++updates == 2) t.Kill();
    });
    // The kill comes from inside the tween's own second update; the three steps after it must not
    // call back again.
    Step(0.1f, 5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());

    int completes = 0;
    Tween again;
    // Restarting inside the callback takes precedence over the auto-kill that would follow
    // completion. Each step of 0.5 s is one full run, so the third completion is the last and the
    // two remaining steps do nothing.
    again = FloatTo(1, 0.5f).OnComplete([&] {
        if (++completes < 3) again.Restart();
    });
    Step(0.5f, 5);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(again.IsActive()) << "auto-killed after the completion that did not restart";
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateWaitForTheNextOne) {
    // More tweens than one block of slots, made by a plain tween's setter and by a callback
    // while their makers are being updated: the makers go on unharmed, the new tweens start at
    // the next update.
    std::vector<float> made(700, 0.0f);
    std::size_t next = 0;
    auto makeSome = [&] {
        for (int i = 0; i < 350; ++i) {
            // The pointer stays valid because `made` has its full size from the start and never
            // grows. Two calls of 350 use up all 700 entries, so a third call would run past the
            // end.
            float* v = &made[next++];
            tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1, 1)
                .SetEase(Ease::Linear);
        }
    };
    bool setterMade = false;
    Tween bySetter = tweens
                         .To<float>([this] { return value; },
                                    [&](float x) {
                                        value = x;
                                        // The flag limits this to one call, since `x` stays at or
                                        // above 0.5 in the later updates as well.
                                        if (x >= 0.5f && !setterMade) {
                                            setterMade = true;
                                            makeSome();
                                        }
                                    },
                                    1, 1)
                         .SetEase(Ease::Linear);
    float cycled = 0;
    int steps = 0;
    Tween byCallback =
        tweens.To<float>([&] { return cycled; }, [&](float x) { cycled = x; }, 1, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(2)
            .OnStepComplete([&] {
                // Only the first cycle's end makes tweens; the count goes on and reaches 2 at
                // completion.
                if (steps++ == 0) makeSome();
            });
    // Both makers fire in the second update: the setter reaches 0.5 and the other tween ends its
    // first cycle at 0.5 s.
    Step(0.25f, 2);
    ASSERT_EQ(next, made.size());
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(cycled, 0.0f) << "the second cycle starts over";
    EXPECT_EQ(byCallback.CompletedLoops(), 1);
    EXPECT_TRUE(bySetter.IsPlaying() && byCallback.IsPlaying());
    for (float v : made) ASSERT_EQ(v, 0.0f) << "not updated in the update that made it";
    Step(0.25f, 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(cycled, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(bySetter.IsActive() || byCallback.IsActive()) << "both completed and were killed";
    // Two updates of 0.25 s for every new tween: none was skipped and none was updated twice.
    for (float v : made) ASSERT_EQ(v, 0.5f);
}

}  // namespace
}  // namespace engine
