// Tweens inside the App's frame: the three update groups on the App's clocks, node targets,
// kill by target and tweens that die with their node.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/tween/TweenTargets.h"

namespace engine {
namespace {

// Runs tweens inside the frame loop of a headless App, so that clocks, node targets and node
// destruction act together. SetUp loads an empty scene, which needs a frame to finish; the tests
// then make tweens on nodes or plain variables and advance time with Frames. The manager is
// installed on the App, so RunFrame drives the tweens and no test updates them by hand. Expected
// values follow from frames of 1/60 s.
class TweenAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scenes().Register("t", SceneDef{.prepare = nullptr, .build = [](Scene&) {}});
        LoadOperation op = app.scenes().LoadSceneAsync("t", LoadMode::Single);
        app.RunFrame();
        ASSERT_TRUE(op.isDone());
        scene = op.scene();
        ASSERT_NE(scene, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    // Moves 1 unit per second of the group's own clock (100 units in 100 s, linear), so the value
    // reads directly as elapsed seconds. `v` is held by reference and must outlive the tween's
    // updates.
    Tween Count(float& v, UpdateGroup group) {
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 100, 100)
            .SetEase(Ease::Linear)
            .SetUpdate(group);
    }

    static AppOptions Headless() {
        AppOptions o;
        o.headless = true;
        return o;
    }
    App app{Headless()};
    // Declared after `app` because members are initialised in declaration order and Install needs
    // the constructed App.
    TweenManager& tweens = TweenManager::Install(app);
    Scene* scene = nullptr;
};

TEST_F(TweenAppTest, GroupsRunOnTheAppsClocks) {
    EXPECT_EQ(TweenManager::Current(), &tweens);
    float scaled = 0, unscaled = 0, physics = 0;
    Count(scaled, UpdateGroup::Scaled);
    Count(unscaled, UpdateGroup::Unscaled);
    Count(physics, UpdateGroup::Physics);
    Frames(60);  // one second of 1/60 s frames: fifty physics steps
    EXPECT_NEAR(scaled, 1, 1e-4f);
    EXPECT_NEAR(unscaled, 1, 1e-4f);
    EXPECT_NEAR(physics, 1, 1e-4f);

    app.SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(scaled, 1, 1e-4f) << "frozen while time stands still";
    EXPECT_NEAR(physics, 1, 1e-4f) << "no physics steps run";
    EXPECT_NEAR(unscaled, 1.5f, 1e-4f) << "real time keeps running";

    app.SetTimeScale(2);
    // Half a second of frames at double speed adds one second: 1 + 1 = 2. The physics tolerance is
    // one 0.02 s step wide, since steps and frames need not line up.
    Frames(30);
    EXPECT_NEAR(scaled, 2, 1e-4f);
    EXPECT_NEAR(physics, 2, 2e-2f);
}

TEST_F(TweenAppTest, NodeTargetsAndKillByTarget) {
    Node& node = scene->CreateNode("n");
    node.SetLocalPosition({1, 2, 0});
    TweenLocalAxis(tweens, node, 1, 4, 1).SetEase(Ease::Linear);
    TweenScale(tweens, node, 2, 1).SetEase(Ease::Linear);
    TweenRotation(tweens, node, {0, 0, 270}, 1).SetEase(Ease::Linear);  // the short way: -90
    // Half of each one-second tween: y goes from 2 to 3, scale from 1 to 1.5 and z from 0 to -45.
    Frames(30);
    EXPECT_NEAR(node.localPosition().y, 3, 1e-4f);
    EXPECT_NEAR(node.localPosition().x, 1, 1e-6f) << "only the one coordinate moves";
    EXPECT_NEAR(node.localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(node.localEulerAngles().z, -45, 1e-3f);
    EXPECT_EQ(tweens.CountTweens(node.id()), 3);
    EXPECT_EQ(tweens.Kill(node.id()), 3);
    Frames(5);
    EXPECT_NEAR(node.localPosition().y, 3, 1e-4f);
}

TEST_F(TweenAppTest, TweensDieWithTheirNode) {
    Node& node = scene->CreateNode("doomed");
    Tween own = TweenLocalPosition(tweens, node, {5, 0, 0}, 1);
    // A sequence holding a tween of the node, and a plain tween linked to it as its owner.
    float owned = 0;
    Sequence s = tweens.NewSequence();
    // The interval lasts 12 frames. Eight have run when the sequence is first checked, so it is
    // still waiting; ten more take it past the interval to the scale tween.
    s.AppendInterval(0.2f).Append(TweenScale(tweens, node, 3, 1));
    Tween linked = tweens.To<float>([&] { return owned; }, [&](float v) { owned = v; }, 1, 1)
                       .SetLink(node.id());
    Frames(6);
    node.Destroy();
    Frames(2);  // destroyed at the end of the first of these frames
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(linked.IsActive());
    const float frozen = owned;
    EXPECT_TRUE(s.IsActive()) << "its nested tween has not been reached yet";
    Frames(10);
    EXPECT_EQ(owned, frozen);
    EXPECT_FALSE(s.IsActive()) << "killed when it reaches the tween of the destroyed node";
}

TEST_F(TweenAppTest, AlphaAndFloatPropertiesOfAnOwner) {
    Node& owner = scene->CreateNode("image");
    Color color{1, 0.5f, 0.25f, 1};
    float fill = 0;
    TweenAlpha(
        tweens, owner.id(), [&] { return color; }, [&](Color c) { color = c; }, 0, 0.5f)
        .SetEase(Ease::Linear);
    TweenFloat(
        tweens, owner.id(), [&] { return fill; }, [&](float f) { fill = f; }, 1, 1)
        .SetEase(Ease::Linear);
    // 15 frames are 0.25 s: half of the alpha tween, a quarter of the fill tween.
    Frames(15);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_EQ(color.g, 0.5f) << "the other channels stay";
    EXPECT_NEAR(fill, 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
