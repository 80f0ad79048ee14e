// Sequences: timeline placement, inner callbacks in both directions, loops, eases, nesting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Advances a TweenManager by hand, with no App or clock. Tests build sequences over a and b, move
// them with Step or Goto, and compare the values and the notes that callbacks leave in log, in the
// order they fired.
class SequenceTest : public ::testing::Test {
  protected:
    // Linear, so half the time is half the way and expected values can be worked out by hand. The
    // tween starts from the value target has when it is reached, and target is held by reference,
    // so it must outlive the tween.
    Tween Linear(float& target, float end, float duration) {
        return tweens
            .To<float>([&target] { return target; }, [&target](float v) { target = v; }, end,
                       duration)
            .SetEase(Ease::Linear);
    }
    // Each round is an update of its own. One large step instead makes a single update cross
    // everything that lies within it.
    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(UpdateGroup::Scaled, seconds);
    }
    std::string Log() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    TweenCallback Note(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }

    TweenManager tweens;
    float a = 0, b = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, PlacementOfAppendJoinInsertPrependAndIntervals) {
    // Expected start times of a and b and the total length in seconds, one row for each case of
    // build, in the same order.
    struct Case {
        const char* what;
        float aStart, bStart, duration;
    };
    // a and b last 1 s each; b has a delay of 0.25 s where noted.
    auto build = [&](int which) {
        Sequence s = tweens.NewSequence();
        Tween ta = Linear(a, 1, 1), tb = Linear(b, 1, 1);
        switch (which) {
            case 0:
                s.Append(ta).Append(tb);
                break;
            case 1:
                // a runs from 0 to 1 and the pause from 1 to 1.5. b joins the pause at 1 and ends
                // at 2, which sets the length.
                s.Append(ta).AppendInterval(0.5f).Join(tb);
                break;  // join where the pause starts
            case 2:
                // b shares a's start but waits 0.25 s, so it ends at 1.25 and sets the length.
                s.Append(ta).Join(tb.SetDelay(0.25f));
                break;
            case 3:
                // Order of insertion does not matter and gaps are allowed: b fills 0.5 to 1.5, a
                // fills 2 to 3.
                s.Insert(2, ta).Insert(0.5f, tb);
                break;
            case 4:
                s.Append(ta).Prepend(tb);
                break;
            case 5:
                // The pause pushes a to 0.5, but b joins the pause, the last thing put in, and so
                // starts at 0. The length is a's end, 1.5.
                s.Append(ta).PrependInterval(0.5f).Join(tb);
                break;
        }
        return s;
    };
    const Case cases[] = {
        {"append", 0, 1, 2},
        {"join after interval", 0, 1, 2},
        {"join with delay", 0, 0.25f, 1.25f},
        {"insert", 2, 0.5f, 3},
        {"prepend", 1, 0, 2},
        {"prepend interval", 0.5f, 0, 1.5f},
    };
    for (int i = 0; i < 6; ++i) {
        a = 0, b = 0;
        Sequence s = build(i).SetAutoKill(false);
        EXPECT_NEAR(s.Duration(), cases[i].duration, 1e-6f) << cases[i].what;
        // Half a second after each tween's start, it is half way.
        s.Goto(cases[i].aStart + 0.5f);
        EXPECT_NEAR(a, 0.5f, 1e-5f) << cases[i].what;
        // This can go backwards in time: in the insert case from 2.5 to 1.
        s.Goto(cases[i].bStart + 0.5f);
        EXPECT_NEAR(b, 0.5f, 1e-5f) << cases[i].what;
        s.Kill();
    }
}

TEST_F(SequenceTest, CallbackAtZeroFiresOnTheFirstUpdateAndOnTheWayBack) {
    Sequence s = tweens.NewSequence().SetAutoKill(false);
    std::vector<bool> backwardsAtCall;
    s.AppendCallback([&] { backwardsAtCall.push_back(s.IsBackwards()); });
    s.Append(Linear(a, 1, 1));
    s.AppendCallback(Note("end"));
    Step(0.5f);
    EXPECT_EQ(backwardsAtCall, (std::vector<bool>{false}));
    Step(0.5f);
    EXPECT_EQ(Log(), "end");
    s.PlayBackwards();
    Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(Log(), "end end")
        << "a callback at the end fires again when a completed sequence reverses";
    // More than the 0.5 s left, so the sequence stops at 0 and fires the callback there on its
    // way.
    Step(0.75f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(backwardsAtCall, (std::vector<bool>{false, true}));
    // Forward again from the start: the callback at 0 fires again.
    s.PlayForward();
    Step(0.25f);
    EXPECT_EQ(backwardsAtCall, (std::vector<bool>{false, true, false}));
}

TEST_F(SequenceTest, CallbacksAreCrossedOnceEachWayWithinOneUpdate) {
    Sequence s = tweens.NewSequence().SetAutoKill(false);
    s.AppendInterval(1).InsertCallback(0.25f, Note("q")).InsertCallback(0.75f, Note("t"));
    s.Goto(0.5f, true);  // a goto fires no inner callbacks
    EXPECT_EQ(Log(), "");
    // Goes on from 0.5, so it crosses 0.75 and the end; the callback at 0.25 already lies behind.
    Step(2);
    EXPECT_EQ(Log(), "t");
    log.clear();
    s.PlayBackwards();
    Step(5);
    EXPECT_EQ(Log(), "t q") << "in reverse order";
}

TEST_F(SequenceTest, YoyoLoopsFireTheStartCallbackOnReturnLegs) {
    Sequence s = tweens.NewSequence().SetLoops(4, LoopType::Yoyo);
    s.AppendCallback(Note("zero")).Append(Linear(a, 1, 1));
    // Each leg lasts 1 s. The steps below reach 0.5, 1.5, 2.5 and 4.5 s in total, the last one
    // beyond the end at 4 s.
    Step(0.5f);
    Step(1.0f);  // half way back
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Step(1.0f);  // back at 0 and out again in the third leg
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    Step(2.0f);  // end of the fourth leg: back at the start, complete
    EXPECT_EQ(a, 0);
    // Fired at the start, at the turn at 2 s and at the end at 4 s. Arriving at 0 and leaving it
    // again count once.
    EXPECT_EQ(Log(), "zero zero zero");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindTheChildrenAndFireTheStartAgain) {
    Sequence s = tweens.NewSequence().SetLoops(3);
    s.AppendCallback(Note("zero")).Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1));
    Step(2.5f);  // second cycle, half way through a; b back at its start
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // b had reached 1 in the first cycle, so 0 shows that the restart rewound it.
    EXPECT_EQ(b, 0);
    EXPECT_EQ(Log(), "zero zero");
    Step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Log(), "zero zero zero");
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenReached) {
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 10, 1)).Append(Linear(a, 20, 1));
    Step(1.5f);
    // Half way from 10 to 20. Had the second tween read its start when it was made, it would run
    // from 0 and be at 10.
    EXPECT_NEAR(a, 15, 1e-4f) << "the second tween starts where the first ended";
}

TEST_F(SequenceTest, NonLinearEaseRemapsTheWholeTimeline) {
    Sequence s = tweens.NewSequence().SetEase(Ease::InQuad);
    s.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1));
    Step(1);  // half of 2 s: InQuad puts the timeline at 0.5 s
    // Half the time squared is 0.25, and a quarter of 2 s is 0.5 s, half way through a and before
    // b.
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0);
}

TEST_F(SequenceTest, NestedSequencesAndTheirOwnLoops) {
    Sequence inner = tweens.NewSequence();
    // Two legs of 0.5 s make inner 1 s long, so outer lasts 2 s.
    inner.Append(Linear(b, 1, 0.5f).SetLoops(2, LoopType::Yoyo));
    Sequence outer = tweens.NewSequence();
    outer.Append(Linear(a, 1, 1)).Append(inner);
    EXPECT_NEAR(outer.Duration(), 2, 1e-6f);
    // This is 0.75 s into inner: one leg out and half of the way back.
    Step(1.75f);
    EXPECT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-5f) << "on the nested tween's return leg";
    Step(1);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive()) << "killed with its parent";
}

TEST_F(SequenceTest, CompleteWithAndWithoutCallbacks) {
    for (bool withCallbacks : {false, true}) {
        log.clear();
        a = 0;
        Sequence s = tweens.NewSequence();
        s.Append(Linear(a, 1, 1)).AppendCallback(Note("inner")).OnComplete(Note("complete"));
        Step(0.25f);
        s.Complete(withCallbacks);
        EXPECT_EQ(a, 1);
        // The flag decides only about callbacks on the timeline; OnComplete fires either way.
        EXPECT_EQ(Log(), withCallbacks ? "inner complete" : "complete");
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, EmptyCallbacksOnlyMarkTheirTime) {
    // Each way an empty callback can be put in; the sequence plays through it both ways, and
    // completes through it, with the callbacks around it firing as usual.
    struct Case {
        const char* what;
        void (*insert)(Sequence&);
    };
    const Case cases[] = {
        {"insert nullptr", [](Sequence& s) { s.InsertCallback(0.5f, nullptr); }},
        {"append empty", [](Sequence& s) { s.AppendCallback(TweenCallback{}); }},
        {"join empty std::function", [](Sequence& s) { s.JoinCallback(std::function<void()>{}); }},
        {"null function pointer",
         [](Sequence& s) { s.InsertCallback(0, static_cast<void (*)()>(nullptr)); }},
    };
    for (const Case& c : cases) {
        log.clear();
        a = 0;
        Sequence s = tweens.NewSequence().SetAutoKill(false);
        s.Append(Linear(a, 1, 1));
        c.insert(s);
        s.AppendInterval(1).AppendCallback(Note("end"));
        // An empty callback adds no length: 1 s of tween and 1 s of pause.
        EXPECT_NEAR(s.Duration(), 2, 1e-6f) << c.what;
        // Six half seconds run past the 2 s end, so "end" fires once here. Turning back fires it
        // again, and Complete(true) a third time.
        Step(0.5f, 6);
        EXPECT_EQ(Log(), "end") << c.what;
        s.PlayBackwards();
        Step(0.5f, 6);
        EXPECT_EQ(a, 0) << c.what;
        s.Complete(true);
        EXPECT_EQ(a, 1) << c.what;
        EXPECT_EQ(Log(), "end end end") << c.what;
        s.Kill();
    }
    // The plain path: a tween's own callbacks given as an empty std::function.
    Tween t = Linear(b, 1, 1).OnComplete(std::function<void()>{}).OnUpdate(nullptr);
    Step(0.5f, 3);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, DelayRepeatsEachCycleUnlessOneTime) {
    for (bool oneTime : {false, true}) {
        a = 0;
        // A repeating delay is part of each cycle: cycles last 2 s, and 2.5 s falls in the second
        // pause with a back at 0. A one-time delay passes once: cycles of 1 s follow it, and 2.5 s
        // is half way through the second.
        Sequence s = tweens.NewSequence().SetLoops(2).SetDelay(1, !oneTime);
        s.Append(Linear(a, 1, 1));
        Step(2.5f);  // prepended: cycles of 2 s, half way into the second cycle's pause; one-time:
                     // cycle 2 half way
        EXPECT_NEAR(a, oneTime ? 0.5f : 0.0f, 1e-5f) << (oneTime ? "one-time" : "repeating");
        s.Kill();
    }
}

TEST_F(SequenceTest, EmptySequenceDiesAndFilledOneCannotChange) {
    Sequence empty = tweens.NewSequence();
    // The first update ends a sequence that has nothing in it, so it must be filled before then.
    Step(0.1f);
    EXPECT_FALSE(empty.IsActive());

    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 1));
    Step(0.5f);
    Tween late = Linear(b, 1, 1);
    // The update above has started s, so it takes in nothing more. Its length stays 1 s, and late
    // remains an independent tween.
    s.Append(late);
    EXPECT_NEAR(s.Duration(), 1, 1e-6f) << "filled before its first update";
    Step(0.25f);
    EXPECT_NEAR(b, 0.25f, 1e-5f) << "the rejected tween plays on its own";
}

TEST_F(SequenceTest, NestedTweensIgnoreControlAndRestartRestoresTheStart) {
    Tween child = Linear(a, 10, 1);
    Sequence s = tweens.NewSequence().SetAutoKill(false);
    s.Append(child);
    Step(0.5f);
    // Once nested, the child follows only its sequence. Both calls leave it as it is, and the next
    // quarter second takes a from 5 to 7.5.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(child.IsActive());
    Step(0.25f);
    EXPECT_NEAR(a, 7.5f, 1e-4f);
    s.Restart();
    // Restart puts the start value back at once, without an update.
    EXPECT_EQ(a, 0);
    Step(0.5f);
    EXPECT_NEAR(a, 5, 1e-4f);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace engine
