/*
 * Drives a headless App frame by frame and checks the order in which components receive their
 * lifecycle calls. Recorder components write each call to a journal, which the fixture points at
 * its own log for the length of a test. The tests change nodes and components, run frames and
 * compare what was logged. The last test stands apart and checks transforms under reparenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Lifecycle.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

void Note(const std::string& what) {
    if (journal) journal->push_back(what);
}

class Recorder : public Component {
  public:
    std::string label = "r";
    int wired = 0;
    // The value -1 tells a component that never woke from one that woke while wired was still 0.
    int wiredAtAwake = -1;

  protected:
    void Awake() override {
        wiredAtAwake = wired;
        Note(label + ".Awake");
    }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class Idle : public Component {};

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> log;
    App app{AppOptions{.headless = true}};
    Scene& scene = app.scenes().CreateScene("test");
    void SetUp() override { journal = &log; }
    // Runs before the fixture's members are destroyed, so calls made while app goes down are not
    // logged, and no pointer to this log is left for the next test.
    void TearDown() override { journal = nullptr; }
};

TEST_F(LifecycleTest, CreatedEnabledAndStartedBeforeTheFirstUpdate) {
    Recorder& r = scene.CreateNode("a").AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    app.RunFrame();
    app.RunFrame();
    // The first frame shows only Start and Update. FixedUpdate appears from the second frame on,
    // ahead of that frame's Update.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                             "r.FixedUpdate", "r.Update"}));
    EXPECT_TRUE(r.isActiveAndEnabled());
}

TEST_F(LifecycleTest, ABuildWiresFieldsBeforeAwakeAndWakesInOrderOfAddition) {
    Recorder* first;
    Recorder* second;
    {
        // Components added while this scope is open stay asleep until it closes, which leaves room
        // to set label and wired first. Outside such a scope AddComponent wakes them at once, as
        // the test above shows.
        BuildScope build;
        Node& parent = scene.CreateNode("parent");
        first = &parent.AddComponent<Recorder>();
        first->label = "p";
        first->wired = 7;
        second = &parent.CreateChild("child").AddComponent<Recorder>();
        second->label = "c";
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(first->wiredAtAwake, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotStartAgain) {
    Node& parent = scene.CreateNode("parent");
    Recorder& p = parent.AddComponent<Recorder>();
    p.label = "p";
    Recorder& c = parent.CreateChild("child").AddComponent<Recorder>();
    c.label = "c";
    app.RunFrame();
    log.clear();
    parent.SetActive(false);
    EXPECT_FALSE(c.node().activeInHierarchy());
    // The child's own flag is untouched by its parent's; only activeInHierarchy takes the
    // ancestors into account.
    EXPECT_TRUE(c.node().activeSelf());
    app.RunFrame();
    parent.SetActive(true);
    app.RunFrame();
    // The log was cleared after the first frame, so a second Start would show up here. The frame
    // run while the parent was inactive added nothing between the OnDisable and OnEnable entries.
    EXPECT_EQ(log,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable",
                                        "p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update"}));
}

TEST_F(LifecycleTest, AComponentOnAnInactiveNodeWakesOnlyWhenTheNodeIsActivated) {
    Node& n = scene.CreateNode("n");
    n.SetActive(false);
    n.AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    n.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndGoesChildrenFirst) {
    Node& parent = scene.CreateNode("parent");
    parent.AddComponent<Recorder>().label = "p";
    parent.CreateChild("child").AddComponent<Recorder>().label = "c";
    // A handle rather than the reference, because the node is gone after the next frame and Get
    // then gives null.
    Handle<Node> handle(&parent);
    app.RunFrame();
    log.clear();

    parent.Destroy();
    EXPECT_TRUE(handle.Get());  // still usable in this frame
    app.RunFrame();
    EXPECT_FALSE(handle.Get());
    EXPECT_EQ(scene.rootCount(), 0u);
    // The frame still ran their updates; destruction came at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"p.FixedUpdate", "c.FixedUpdate", "p.Update",
                                             "c.Update", "c.OnDisable", "c.OnDestroy",
                                             "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DisablingAComponentBeforeItsFirstFrameDelaysStartUntilItIsEnabled) {
    Recorder& r = scene.CreateNode("n").AddComponent<Recorder>();
    // Awake and OnEnable already ran inside AddComponent, so this adds OnDisable while Start is
    // still outstanding.
    r.SetEnabled(false);
    app.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r.SetEnabled(true);
    app.RunFrame();
    EXPECT_EQ(log.back(), "r.Update");
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheFrameList) {
    for (int i = 0; i < 10; ++i) scene.CreateNode("idle").AddComponent<Idle>();
    scene.CreateNode("busy").AddComponent<Recorder>();
    app.RunFrame();
    app.RunFrame();
    // The ten Idle components override no Update, so after two frames only the Recorder is
    // counted.
    EXPECT_EQ(app.lifecycle().updateCount(), 1u);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
    Node& a = scene.CreateNode("a");
    a.SetLocalPosition({2, 3, 0});
    a.SetLocalEulerAngles({0, 0, 90});
    a.SetLocalScale({2, 2, 1});
    Node& b = scene.CreateNode("b");
    b.SetPosition({4, 3, 0});
    b.SetParent(&a);
    // Seen from a, b lies at (2, 0). Undoing the 90 degree turn gives (0, -2), and undoing the
    // scale of 2 gives (0, -1).
    EXPECT_NEAR(b.localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.localPosition().y, -1.0f, 1e-5f);
    EXPECT_NEAR(b.position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(b.position().y, 3.0f, 1e-5f);
    EXPECT_EQ(a.Find("b"), &b);
    EXPECT_EQ(scene.Find("a/b"), &b);
}

}  // namespace
