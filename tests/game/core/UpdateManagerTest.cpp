/*
 * Checks the per-frame dispatcher, the relay components that subscribe a node to it, and the
 * lifetime of the singleton kinds. Subscribers append to a shared log, whose order is the order of
 * the calls: the latest subscription comes first. Some tests call the dispatcher directly, others
 * run whole app frames, which also carry out pending destruction and scene loads. Code that reads
 * the log after a whole frame has to allow for the calls that frame made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "game/core/Singletons.h"
#include "game/core/UpdateManager.h"

using namespace Kivra;
using engine::App;
using engine::AppOptions;

namespace {

struct Sub : IUpdateManager {
    std::string name;
    std::vector<std::string>* log;
    // Optional action run inside the subscriber's own call, which lets a test change subscriptions
    // in the middle of a pass.
    std::function<void()> during;
    Sub(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnUpdate(float) override {
        log->push_back(name);
        if (during) during();
    }
};

// Members are initialised in the order declared: the scene needs the app, and the dispatcher needs
// the scene. Reordering them would use an object before it exists.
struct Dispatcher : ::testing::Test {
    App app{AppOptions{.headless = true}};
    engine::Scene& scene = app.scenes().CreateScene("s");
    UpdateManager& um = scene.CreateNode("um").AddComponent<UpdateManager>();
    std::vector<std::string> log;
};

TEST_F(Dispatcher, CallsTheLastSubscribedFirstAndEachOnlyOnce) {
    Sub a("a", &log), b("b", &log), c("c", &log);
    um.AddUpdate(&a);
    um.AddUpdate(&b);
    um.AddUpdate(&b);
    um.AddUpdate(&c);
    um.RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_FALSE(um.RemoveUpdate(&c) && um.RemoveUpdate(&c));
}

TEST_F(Dispatcher, ChangesDuringAPassNeitherSkipNorRepeatNorReadPastTheEnd) {
    Sub a("a", &log), b("b", &log), c("c", &log), d("d", &log), late("late", &log);
    for (Sub* s : {&a, &b, &c, &d}) um.AddUpdate(s);
    // d removes itself, c removes a (not yet called) and adds a newcomer.
    d.during = [&] { um.RemoveUpdate(&d); };
    c.during = [&] {
        um.RemoveUpdate(&a);
        um.AddUpdate(&late);
    };
    um.RunUpdate();
    // The pass goes d, c, b, a. Removing a before its turn drops it, d's own removal does not make
    // c or b miss a turn, and the newcomer waits for the next pass.
    EXPECT_EQ(log, (std::vector<std::string>{"d", "c", "b"}));
    log.clear();
    // Without this, c would remove a and add the newcomer again in the second pass.
    d.during = c.during = nullptr;
    um.RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "c", "b"}));
}

TEST_F(Dispatcher, AnEmptyPassCallsNothingAndEveryoneGetsTheSameDelta) {
    um.RunUpdate();
    struct Delta : IUpdateManager {
        std::vector<float> seen;
        void OnUpdate(float dt) override { seen.push_back(dt); }
    } x, y;
    um.AddUpdate(&x);
    um.AddUpdate(&y);
    app.RunFrame();
    ASSERT_EQ(x.seen.size(), 1u);
    EXPECT_EQ(x.seen, y.seen);
    EXPECT_FLOAT_EQ(x.seen[0], 1.0f / 60.0f);
    // Zero time scale does not stop the calls; subscribers go on receiving them with a delta of 0.
    app.SetTimeScale(0);
    app.RunFrame();
    EXPECT_EQ(x.seen.back(), 0.0f);
}

// Subscribes nothing itself. The relay components added to the same node do that, one for each
// kind of call.
struct Mover : engine::Component, IUpdateManager, IFixedStepManager {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnUpdate(float) override { log->push_back(name); }
    void OnFixedStep() override { log->push_back(name + ".step"); }
};

TEST_F(Dispatcher, RelayComponentsSubscribeWhileEnabledAndMoveToTheFrontWhenReenabled) {
    auto make = [&](const std::string& name) -> engine::Node& {
        engine::Node& n = scene.CreateNode(name);
        Mover& m = n.AddComponent<Mover>();
        m.log = &log;
        m.name = name;
        n.AddComponent<UpdateComponent>();
        n.AddComponent<FixedStepComponent>();
        return n;
    };
    engine::Node& first = make("first");
    make("second");
    um.RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    log.clear();
    // Only the update relay is toggled, so "first" becomes the newest update subscriber while its
    // older place in the fixed-step order stays.
    first.GetComponent<UpdateComponent>()->SetEnabled(false);
    first.GetComponent<UpdateComponent>()->SetEnabled(true);
    um.RunUpdate();
    um.RunFixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second.step", "first.step"}));
    log.clear();
    first.Destroy();
    // Lets the destruction take effect. The frame can log calls of its own, hence the clear after
    // it.
    app.RunFrame();
    log.clear();
    um.RunUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

struct Persistent : SingletonComponentDontDestroy<Persistent> {
    int ownSteps = 0;
    void Awake() override {
        SingletonComponentDontDestroy::Awake();
        ++ownSteps;
    }
};
struct PerScene : SingletonComponent<PerScene> {};

TEST(Singletons, ADuplicatePersistentOneDiesAtTheEndOfTheFrameAndTheFirstStays) {
    App app(AppOptions{.headless = true});
    engine::Scene& s = app.scenes().CreateScene("s");
    Persistent& first = s.CreateNode("p1").AddComponent<Persistent>();
    Persistent& second = s.CreateNode("p2").AddComponent<Persistent>();
    EXPECT_EQ(second.ownSteps, 1);  // its own steps still ran
    // A handle can still be asked after its object is gone; the plain reference `second` must not
    // be used after the frame below.
    engine::Handle<Persistent> dup(&second);
    EXPECT_TRUE(dup.Get());
    app.RunFrame();
    EXPECT_FALSE(dup.Get());
    EXPECT_EQ(Persistent::instance(), &first);
    EXPECT_EQ(first.node().scene(), &app.scenes().PersistentScene());
}

TEST(Singletons, APerSceneOneIsReplacedAfterASceneChange) {
    App app(AppOptions{.headless = true});
    app.scenes().Register("level", {.prepare = nullptr, .build = [](engine::Scene& s) {
                                        s.CreateNode("mgr").AddComponent<PerScene>();
                                    }});
    app.scenes().LoadSceneAsync("level");
    app.RunFrame();
    // Comparing raw pointers would prove little, since a new object may get the old address. The
    // handle tells whether this very object is gone.
    engine::Handle<PerScene> before(PerScene::instance());
    ASSERT_TRUE(before.Get());
    app.scenes().LoadSceneAsync("level");
    app.RunFrame();
    EXPECT_FALSE(before.Get());
    ASSERT_NE(PerScene::instance(), nullptr);
    EXPECT_EQ(PerScene::instance()->node().scene(), app.scenes().GetScene("level"));
}

struct Lazy : Singleton<Lazy> {};

TEST(Singletons, TheLazySingletonIsCreatedOnANodeNamedAfterItsType) {
    App app(AppOptions{.headless = true});
    app.scenes().CreateScene("s");
    // Nothing added this component beforehand: the first request creates it and the next one
    // returns the same object.
    Lazy* l = Lazy::instance();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Lazy::instance(), l);
    EXPECT_NE(l->node().name().find("Lazy"), std::string::npos);
    EXPECT_EQ(l->node().scene(), &app.scenes().PersistentScene());
}

}  // namespace
