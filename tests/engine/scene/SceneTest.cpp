/*
 * Drives scene loading through the app's frames: scenes are registered with an optional
 * preparation and a build step, a load is asked for, and RunFrame carries it out. The tests follow
 * the returned operation's progress and result, and look at which scenes and nodes remain. Markers
 * count destroyed components and Linked counts wake-ups in static counters, which outlive each app
 * and so must be reset before use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/app/App.h"
#include "engine/scene/Links.h"

using namespace engine;

namespace {

struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

/// Needs `target`, and counts its wake-ups.
struct Linked : Component {
    static inline int awoken = 0;
    Node* target = nullptr;
    void Awake() override { ++awoken; }
    void RequireLinks(LinkCheck& check) const override { check.Require(target, "Linked.target"); }
};

struct SceneTest : ::testing::Test {
    App app{AppOptions{.headless = true}};
    void SetUp() override {
        // Set back before each test, since the count would otherwise carry over from the one
        // before.
        Marker::destroyed = 0;
        // Makes a scene of one root node with a Marker, so each such scene destroyed adds exactly
        // one to the count. The name is captured by value because the build runs long after this
        // lambda has returned.
        auto one = [](const char* root) {
            return SceneDef{.prepare = nullptr, .build = [root](Scene& s) {
                                s.CreateNode(root).AddComponent<Marker>();
                            }};
        };
        app.scenes().Register("a", one("rootA"));
        app.scenes().Register("b", one("rootB"));
        app.scenes().Register(
            "slow", {.prepare = [] {}, .build = [](Scene& s) { s.CreateNode("rootSlow"); }});
    }
};

TEST_F(SceneTest, ALoadWaitingForActivationReportsNinetyPercentUntilAllowed) {
    LoadOperation op = app.scenes().LoadSceneAsync("slow", LoadMode::Additive);
    // Must come before the first frame, or the load could activate there and never be seen
    // waiting.
    op.SetAllowSceneActivation(false);
    EXPECT_FALSE(op.isDone());
    app.RunFrame();
    app.RunFrame();
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    // The waiting scene cannot be found by name yet; it appears only once activation is allowed
    // and another frame has run.
    EXPECT_EQ(app.scenes().GetScene("slow"), nullptr);
    op.SetAllowSceneActivation(true);
    app.RunFrame();
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    ASSERT_NE(op.scene(), nullptr);
    EXPECT_NE(op.scene()->Find("rootSlow"), nullptr);
}

// A window's loading bar follows the worker's preparation as it goes; headless, how far a
// worker got depends on the machine, so the progress moves only when the frame collects it.
TEST(SceneLoadProgress, FollowsAPreparationOnlyOutsideHeadlessRuns) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless);
        App app{AppOptions{.headless = headless}};
        // The two flags hold the worker still at a known point: it reports 0.5, raises the first
        // and spins until the second is set. The progress is read in between.
        std::atomic<bool> reported = false, finish = false;
        app.scenes().Register("prepared", {.prepare =
                                               [&] {
                                                   ReportLoadProgress(0.5f);
                                                   reported = true;
                                                   while (!finish) std::this_thread::yield();
                                               },
                                           .build = [](Scene&) {}});
        LoadOperation op = app.scenes().LoadSceneAsync("prepared");
        while (!reported) std::this_thread::yield();
        // Preparation fills the first nine tenths of the bar, so half of it shows as 0.5 × 0.9 =
        // 0.45.
        EXPECT_FLOAT_EQ(op.progress(), headless ? 0.0f : 0.45f);
        // Must be set before the call below, which waits for the worker; the other way round
        // neither would ever finish.
        finish = true;
        app.scenes().ProcessEndOfFrame(/*waitForWorkers=*/true);
        EXPECT_TRUE(op.isDone());
        EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    }
}

TEST_F(SceneTest, SingleLoadsReplaceScenesAdditiveLoadsAddThemAndPersistentNodesSurvive) {
    app.scenes().LoadSceneAsync("a");
    app.RunFrame();
    Node& keeper = app.scenes().GetScene("a")->CreateNode("keeper");
    keeper.DontDestroyOnLoad();
    app.scenes().LoadSceneAsync("b", LoadMode::Additive);
    app.RunFrame();
    EXPECT_EQ(app.scenes().loadedCount(), 2u);

    // A single load replaces all loaded scenes, the old "a" included. The markers of rootA and
    // rootB go, which makes 2; unloading the new "a" later makes 3.
    app.scenes().LoadSceneAsync("a");
    app.RunFrame();
    EXPECT_EQ(app.scenes().loadedCount(), 1u);
    EXPECT_EQ(Marker::destroyed, 2);
    // The same node, compared by address, has moved to the persistent scene and was not copied.
    EXPECT_EQ(app.scenes().PersistentScene().Find("keeper"), &keeper);

    app.scenes().UnloadSceneAsync("a");
    app.RunFrame();
    EXPECT_EQ(app.scenes().loadedCount(), 0u);
    EXPECT_EQ(Marker::destroyed, 3);
}

TEST_F(SceneTest, AnUnknownSceneFailsWithoutTouchingTheLoadedOnes) {
    app.scenes().LoadSceneAsync("a");
    app.RunFrame();
    LoadOperation op = app.scenes().LoadSceneAsync("nope");
    // An unregistered name fails at once, before any frame. The frame run afterwards shows that no
    // unloading was left pending either.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    app.RunFrame();
    EXPECT_NE(app.scenes().GetScene("a"), nullptr);
}

TEST_F(SceneTest, ARoutineCanAwaitALoad) {
    struct Loader : Component {
        bool loaded = false;
        Routine Load() {
            LoadOperation op = App::Current().scenes().LoadSceneAsync("b", LoadMode::Additive);
            // The operation is captured by reference across the wait. That holds because it is a
            // local of the coroutine, whose frame lives on while suspended.
            co_await Until([&op] { return op.isDone(); });
            loaded = App::Current().scenes().GetScene("b") != nullptr;
        }
    };
    Loader& l = app.scenes().PersistentScene().CreateNode("loader").AddComponent<Loader>();
    l.StartRoutine(l.Load());
    app.RunFrame();
    app.RunFrame();
    EXPECT_TRUE(l.loaded);
}

TEST_F(SceneTest, ABuildMissingARequiredLinkFailsNamingItAndWakesNothing) {
    // SetUp resets only the Marker count, so this one is cleared here.
    Linked::awoken = 0;
    app.scenes().Register("wired", {.prepare = nullptr, .build = [](Scene& s) {
                                        Node& a = s.CreateNode("a");
                                        // One link is satisfied by pointing the node at itself,
                                        // the other is left null two levels down. The error must
                                        // therefore name b/c and leave out a.
                                        a.AddComponent<Linked>().target = &a;
                                        s.CreateNode("b").CreateChild("c").AddComponent<Linked>();
                                    }});
    LoadOperation op = app.scenes().LoadSceneAsync("wired");
    try {
        app.RunFrame();
        FAIL() << "the load did not fail";
    } catch (const MissingLinkError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("'wired'"), std::string::npos) << what;
        EXPECT_NE(what.find("Linked.target (b/c)"), std::string::npos) << what;
        EXPECT_EQ(what.find("(a)"), std::string::npos) << what;
    }
    // Even the component whose link was set has not woken: links are checked for the whole scene
    // before the first Awake.
    EXPECT_EQ(Linked::awoken, 0);
    EXPECT_TRUE(op.failed());
    EXPECT_EQ(app.scenes().GetScene("wired"), nullptr);

    // The App goes on: the next load works.
    app.scenes().LoadSceneAsync("a");
    app.RunFrame();
    EXPECT_NE(app.scenes().GetScene("a"), nullptr);
}

}  // namespace
