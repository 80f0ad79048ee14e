/*
 * Checks which contacts 2D physics reports, at which step, and how bodies move. Nodes made with
 * the fixture's At carry a Recorder, which writes the callbacks it gets into one log, stamped with
 * the step number. A test places nodes, runs frames and then compares the log by node and kind.
 * The Recorder finds the log through a global pointer that SetUp sets and TearDown clears. Physics
 * takes up a test's changes at the next step, which is why frames run before reports are read.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

struct Report {
    std::string kind;   // begin, stay, enter, exit
    std::string self;   // the receiving node
    std::string other;  // the other node ("-" when it is gone)
    std::uint64_t otherId = 0;
    std::uint64_t step = 0;
};

// Components are created by type with no log passed in, so Recorder reaches the current test's log
// through this pointer. It is null outside a test body.
std::vector<Report>* reports = nullptr;

// Records every report its node receives.
class Recorder : public Component {
  public:
    void OnContactBegin(const Contact& c) override { Note("begin", c); }
    void OnContactStay(const Contact& c) override { Note("stay", c); }
    void OnTriggerEnter(const Contact& c) override { Note("enter", c); }
    void OnTriggerExit(const Contact& c) override { Note("exit", c); }

  private:
    // Stores names and ids by value, since the nodes may be destroyed before the test reads the
    // log. The other side can be null here after a destroy, but otherId still identifies it.
    void Note(const char* kind, const Contact& c) {
        EXPECT_EQ(&c.self->node(), &node());
        if (c.other) {
            EXPECT_EQ(c.other->identity(), c.otherId);
        }
        reports->push_back(Report{kind, node().name(), c.otherNode ? c.otherNode->name() : "-",
                                  c.otherId, App::Current().time().fixedStepCount});
    }
};

// Picks up what it enters once, the way a coin is collected: switches the other collider off.
class Collector : public Component {
  public:
    int collected = 0;
    // Switching the collider off during the dispatch is the point: a second collider on the same
    // body must not get an enter for it afterwards.
    void OnTriggerEnter(const Contact& c) override {
        ++collected;
        c.other->SetEnabled(false);
    }
};

// The delta sets how much time a frame stands for. With fixedDeltaTime there is one step a frame;
// with half of it, a step comes on every second frame.
AppOptions Headless(float frameDelta) {
    AppOptions o;
    o.headless = true;
    o.fixedFrameDelta = frameDelta;
    return o;
}

// The members are initialized in this order, and scene and physics both use app, so app has to
// stay above them.
struct PhysicsTest : ::testing::Test {
    std::vector<Report> log;
    // One physics step per frame.
    App app{Headless(Time::fixedDeltaTime)};
    Scene& scene = app.scenes().CreateScene("physics");
    PhysicsSystem& physics = PhysicsSystem::Of(app);

    void SetUp() override { reports = &log; }
    void TearDown() override { reports = nullptr; }

    // The position is local, so for a child it counts from the parent: a leaf at 1 under a node at
    // 1 lies at 2 in the world.
    Node& At(const std::string& name, Vec2 p, Node* parent = nullptr) {
        Node& n = parent ? parent->CreateChild(name) : scene.CreateNode(name);
        n.SetLocalPosition(Vec3(p.x, p.y, 0));
        n.AddComponent<Recorder>();
        return n;
    }
    Rigidbody& Body(Node& n, RigidbodyDef def = {}) { return n.AddComponent<Rigidbody>(def); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame();
    }
    // An empty kind matches all kinds. The result is a copy, so it outlives a later log.clear().
    std::vector<Report> Of(const std::string& self, const std::string& kind = "") const {
        std::vector<Report> out;
        for (auto& r : log)
            if (r.self == self && (kind.empty() || r.kind == kind)) out.push_back(r);
        return out;
    }
    // Joins a node's reports in order of arrival, such as "enter:zone exit:zone". Comparing that
    // string checks kinds, partners, order and count at once, and a stray repeat shows up too.
    std::string Kinds(const std::string& self) const {
        std::string s;
        for (auto& r : Of(self)) s += (s.empty() ? "" : " ") + r.kind + ":" + r.other;
        return s;
    }
};

// ---------------------------------------------------------------------------------------------
// Fast bodies and thin obstacles

enum class Obstacle { ThinCapsuleOnKinematic, EdgeOnStatic, ThinCapsuleOnDynamic };
// byVelocity picks how the shot is driven: by a velocity, or by a MovePosition call before each
// step.
struct TunnelCase {
    Obstacle obstacle;
    CollisionDetection detection;
    bool byVelocity;
};

struct PhysicsTunnelTest : PhysicsTest, ::testing::WithParamInterface<TunnelCase> {};

// The starting offset shifts where the steps land. From 0 the shot's centre is at 0.84 after three
// steps and 1.12 after four, while it overlaps the 0.1 thick capsule only between 0.9 and 1.1, so
// no step ends in a touch. From -0.11 the fourth step ends at 1.01, right inside.
TEST_P(PhysicsTunnelTest, ABodyAtFourteenUnitsPerSecondNeverPassesAThinObstacleUnreported) {
    const TunnelCase tc = GetParam();
    // 0.28 units per step against a 0.1 unit body and a 0.1 unit (or zero) thick obstacle: a
    // discrete test alone misses it for most starting points.
    for (float phase : {0.0f, 0.05f, 0.11f, 0.17f, 0.23f}) {
        SCOPED_TRACE(phase);
        // The node names repeat for each starting offset, so old reports would be counted again.
        log.clear();
        Node& wall = At("wall", {0, 1});
        if (tc.obstacle == Obstacle::EdgeOnStatic) {
            wall.AddComponent<EdgeCollider>(EdgeColliderDef{.points = {{-1, 0}, {1, 0}}});
        } else {
            Body(wall,
                 {.type = tc.obstacle == Obstacle::ThinCapsuleOnKinematic ? BodyType::Kinematic
                                                                          : BodyType::Dynamic});
            wall.AddComponent<CapsuleCollider>(
                CapsuleColliderDef{.size = {2, 0.1f}, .direction = CapsuleDirection::Horizontal});
        }
        Node& shot = At("shot", {0, -phase});
        Rigidbody& rb = Body(shot, {.detection = tc.detection});
        shot.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.05f});
        const Vec2 start = shot.position().xy();
        // Twelve steps of 0.28 cover 3.36 units, which carries the shot well past the wall at
        // height 1 from any of the offsets.
        const int steps = 12;
        for (int i = 0; i < steps; ++i) {
            // Both ways ask for the same distance: 14 units a second for one step, or that product
            // added to the current position.
            if (tc.byVelocity)
                rb.SetVelocity({0, 14});
            else
                rb.MovePosition(rb.position() + Vec2{0, 14 * Time::fixedDeltaTime});
            Frames(1);
        }
        EXPECT_EQ(Of("shot", "begin").size(), 1u);
        EXPECT_EQ(Of("wall", "begin").size(), 1u);
        // Reported, not resolved: the shot went on through.
        EXPECT_NEAR(shot.position().y, start.y + 14 * Time::fixedDeltaTime * steps, 1e-3);
        // Destroyed nodes go away at the end of a frame, so one more frame runs before the next
        // offset builds its own wall and shot.
        wall.Destroy();
        shot.Destroy();
        Frames(1);
    }
}

// The Discrete row expects the same single begin as the others: the moving body's setting must not
// decide whether a crossing is reported.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, PhysicsTunnelTest,
    ::testing::Values(
        TunnelCase{Obstacle::ThinCapsuleOnKinematic, CollisionDetection::Continuous, false},
        TunnelCase{Obstacle::ThinCapsuleOnKinematic, CollisionDetection::Continuous, true},
        TunnelCase{Obstacle::EdgeOnStatic, CollisionDetection::Continuous, false},
        TunnelCase{Obstacle::ThinCapsuleOnKinematic, CollisionDetection::Discrete, false},
        TunnelCase{Obstacle::ThinCapsuleOnDynamic, CollisionDetection::Continuous, false}));

// ---------------------------------------------------------------------------------------------
// Contact begin and stay

struct PlacedInside : PhysicsTest, ::testing::WithParamInterface<bool> {};

TEST_P(PlacedInside, ABodyPlacedInsideACircleBeginsOnceAtTheNextStepThenStaysEveryStep) {
    const bool teleport = GetParam();
    Node& planet = At("planet", {0, 3});
    Body(planet, {.type = BodyType::Kinematic, .constraints = kFreezeAll});
    auto& landing = planet.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1});
    Node& player = At("player", {4, -2});
    Rigidbody& rb = Body(player);
    auto& capsule = player.AddComponent<CapsuleCollider>(CapsuleColliderDef{.size = {0.4f, 0.8f}});
    // The player starts far from the planet, so these frames let both settle in the world without
    // a contact. What follows is then caused by the placement alone.
    Frames(3);
    ASSERT_TRUE(log.empty());

    if (teleport)
        rb.SetPosition({0, 3});
    else
        player.SetLocalPosition({0, 3, 0});  // game code moving the node, as at run start
    // Read after the placement and before the next frame, so the first step that can see the new
    // position is placedAt + 1.
    const std::uint64_t placedAt = app.time().fixedStepCount;
    Frames(5);

    auto begins = Of("player", "begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].step, placedAt + 1);
    EXPECT_EQ(begins[0].other, "planet");
    EXPECT_EQ(begins[0].otherId, landing.identity());
    // The step that reports begin sends no stay, so five steps give one begin and four stays.
    EXPECT_EQ(Of("player", "stay").size(), 4u);
    EXPECT_EQ(Kinds("planet"), "begin:player stay:player stay:player stay:player stay:player");
    EXPECT_EQ(Of("planet", "begin")[0].otherId, capsule.identity());
    // The capsule's three pieces all touch the circle: still one report per step.
    EXPECT_EQ(log.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(ByNodeOrTeleport, PlacedInside, ::testing::Bool());

// All bodies overlap something on the way: the mover goes through the resting body to the wall,
// while the kinematic sweeper comes down on the resting body. With contacts resolved, at least one
// of them would be pushed.
TEST_F(PhysicsTest, SolidContactsNeverChangeAVelocityOrAPosition) {
    Node& mover = At("mover", {0, 0});
    Rigidbody& a = Body(mover);
    mover.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.5f});
    a.SetVelocity({3, 0});
    Node& resting = At("resting", {1.5f, 0});
    Rigidbody& b = Body(resting);
    resting.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.5f});
    Node& sweeper = At("sweeper", {1.5f, 2});
    Rigidbody& k = Body(sweeper, {.type = BodyType::Kinematic});
    sweeper.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.5f});
    k.SetVelocity({0, -2});
    Node& wall = At("wall", {3, 0});
    wall.AddComponent<EdgeCollider>(EdgeColliderDef{.points = {{0, -2}, {0, 2}}});

    const int steps = 50;
    // Fifty steps are one second, so the mover goes from x 0 to 3 and the sweeper from y 2 to 0.
    Frames(steps);
    // Without these the rest would prove nothing, since bodies that never met keep their
    // velocities anyway.
    ASSERT_FALSE(Of("resting", "begin").empty());
    ASSERT_FALSE(Of("mover", "begin").empty());
    ASSERT_FALSE(Of("wall", "begin").empty());
    EXPECT_EQ(a.velocity(), (Vec2{3, 0}));
    EXPECT_EQ(b.velocity(), (Vec2{0, 0}));
    EXPECT_NEAR(mover.position().x, 3 * steps * Time::fixedDeltaTime, 1e-4);
    EXPECT_FLOAT_EQ(mover.position().y, 0);
    EXPECT_EQ(resting.position(), Vec3(1.5f, 0, 0));
    EXPECT_FLOAT_EQ(resting.rotationZ(), 0);
    EXPECT_NEAR(sweeper.position().y, 2 - 2 * steps * Time::fixedDeltaTime, 1e-4);
}

// ---------------------------------------------------------------------------------------------
// Triggers

TEST_F(PhysicsTest, ATriggerPassingOverThreeCollidersEntersAndExitsEachInOrder) {
    Node& ring = At("ring", {0, 0});
    Body(ring, {.type = BodyType::Kinematic, .constraints = kFreezeAll});
    std::vector<std::uint64_t> ids;
    for (int i = 1; i <= 3; ++i) {
        Node& o = At("o" + std::to_string(i), {float(i), 0}, &ring);
        ids.push_back(
            o.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f}).identity());
    }
    Node& player = At("player", {0, 0});
    Rigidbody& rb = Body(player, {.detection = CollisionDetection::Continuous});
    Node& detector = At("detector", {0, 0.05f}, &player);
    detector.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.1f, .isTrigger = true});
    // Each step is 0.28 units. The radii add up to 0.25 and the detector runs 0.05 off centre, so
    // it overlaps an obstacle for about 0.49 units, and at least one step ends inside each.
    for (int i = 0; i < 20; ++i) {
        rb.MovePosition(rb.position() + Vec2{14 * Time::fixedDeltaTime, 0});
        Frames(1);
    }
    EXPECT_EQ(Kinds("detector"), "enter:o1 exit:o1 enter:o2 exit:o2 enter:o3 exit:o3");
    auto d = Of("detector");
    ASSERT_EQ(d.size(), 6u);
    // Enter and exit alternate in d, so obstacle i has its enter at 2 * i and its exit at 2 * i +
    // 1. The ids confirm the collider itself, not just the node's name.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[2 * i].otherId, ids[i]);
        EXPECT_EQ(d[2 * i + 1].otherId, ids[i]);
        EXPECT_EQ(Kinds("o" + std::to_string(i + 1)), "enter:detector exit:detector");
    }
    // The detector belongs to the player's body; the player's own node heard nothing.
    EXPECT_TRUE(Of("player").empty());
}

TEST_F(PhysicsTest, TwoTriggersOnOneBodyCollectACoinOnce) {
    Node& coin = At("coin", {0, 1});
    coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.3f, .isTrigger = true});
    Node& player = At("player", {0, 0});
    Body(player);
    auto& bodyCollector = player.AddComponent<Collector>();
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f});
    Node& detector = At("detector", {0, 0}, &player);
    auto& detectorCollector = detector.AddComponent<Collector>();
    detector.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.25f, .isTrigger = true});
    // The coin is 1 away and the largest pair of radii adds up to 0.55, so nothing is collected
    // yet.
    Frames(2);
    // Puts both of the player's colliders over the coin in the same step, so they compete for it.
    player.SetLocalPosition({0, 1, 0});
    Frames(3);
    EXPECT_EQ(bodyCollector.collected + detectorCollector.collected, 1);
    // The coin switched off inside the dispatch: its exits arrive in that same dispatch.
    int enters = int(Of("player", "enter").size() + Of("detector", "enter").size());
    // Exits outnumber enters here. The collider that came second gets no enter, because the coin
    // was already off, yet both colliders hear that the touch ended.
    int exits = int(Of("player", "exit").size() + Of("detector", "exit").size());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 2);
    // One step number throughout shows that nothing was left over for a later step.
    for (auto& r : log) EXPECT_EQ(r.step, log.front().step);
}

// ---------------------------------------------------------------------------------------------
// Switching colliders off

enum class SwitchOff { DisableCollider, DeactivateNode, DestroyNode };

struct PhysicsSwitchOffTest : PhysicsTest, ::testing::WithParamInterface<SwitchOff> {};

TEST_P(PhysicsSwitchOffTest, EndsTheTouchAndOnlyTheOtherSideHearsTheExitAtTheNextStep) {
    Node& zone = At("zone", {0, 0});
    auto& zoneCollider =
        zone.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1, .isTrigger = true});
    Node& player = At("player", {0, 0.5f});
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f});
    Frames(2);
    ASSERT_EQ(Kinds("player"), "enter:zone");
    // Copied now, because after Destroy the collider can no longer be asked for its id.
    const std::uint64_t zoneId = zoneCollider.identity();
    log.clear();

    switch (GetParam()) {
        case SwitchOff::DisableCollider:
            zoneCollider.SetEnabled(false);
            break;
        case SwitchOff::DeactivateNode:
            zone.SetActive(false);
            break;
        case SwitchOff::DestroyNode:
            zone.Destroy();
            break;
    }
    Frames(1);  // the destruction happens at the end of this frame, after its step
    // The destroyed zone was still there for the first frame's step, so its exit needs a further
    // one. The spare frames also show that the exit does not repeat.
    Frames(3);
    auto exits = Of("player", "exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].otherId, zoneId);
    // After a destroy the report has no other node to name, hence "-". The id checked above still
    // tells the player what it left.
    EXPECT_EQ(exits[0].other, GetParam() == SwitchOff::DestroyNode ? "-" : "zone");
    EXPECT_EQ(log.size(), 1u);  // nothing to the zone, nothing else to the player
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsSwitchOffTest,
                         ::testing::Values(SwitchOff::DisableCollider, SwitchOff::DeactivateNode,
                                           SwitchOff::DestroyNode));

TEST_F(PhysicsTest, ADisabledColliderReportsNothingUntilItIsEnabledAgain) {
    Node& planet = At("planet", {0, 0});
    auto& solid = planet.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1});
    Node& coin = At("coin", {0, 0});
    auto& trigger =
        coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1, .isTrigger = true});
    // Switched off before any frame has run, so no touch exists yet that could end.
    solid.SetEnabled(false);
    trigger.SetEnabled(false);
    Node& player = At("player", {0, 0});
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f});
    Frames(4);
    EXPECT_TRUE(log.empty());

    solid.SetEnabled(true);
    trigger.SetEnabled(true);
    // The first step brings the begin and the enter, the second a stay for the solid only;
    // triggers have no stay.
    Frames(2);
    EXPECT_EQ(Of("player", "begin").size(), 1u);
    EXPECT_EQ(Of("player", "enter").size(), 1u);
    EXPECT_EQ(Of("player", "stay").size(), 1u);

    log.clear();
    solid.SetEnabled(false);
    Frames(3);
    // A solid touch has no exit; its stays just stop.
    EXPECT_TRUE(Of("player", "stay").empty());
    EXPECT_TRUE(Of("planet").empty());
}

// The centres are 1 apart throughout unless an offset moves the zone's circle, so the radii decide
// the touch. At first 0.5 plus 0.2 is 0.7, which falls short.
TEST_F(PhysicsTest, ChangingAColliderTakesEffectAtTheNextStep) {
    Node& zone = At("zone", {0, 0});
    auto& circle =
        zone.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.5f, .isTrigger = true});
    Node& player = At("player", {1, 0});
    Body(player);
    auto& body = player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f});
    Frames(2);
    EXPECT_TRUE(log.empty());
    // 0.9 plus 0.2 is 1.1, more than the distance of 1.
    circle.SetRadius(0.9f);  // grows over the player
    Frames(1);
    EXPECT_EQ(Kinds("player"), "enter:zone");
    // The circle's centre is now 2 away from the player, beyond the 1.1 that the radii reach.
    circle.SetOffset({-1, 0});  // slides off it
    Frames(1);
    EXPECT_EQ(Kinds("player"), "enter:zone exit:zone");
    circle.SetOffset({0, 0});
    // The offset and the trigger flag change before the same step, so the touch starts directly as
    // a solid one, with no enter first.
    circle.SetTrigger(false);  // now a solid: a begin, then stays
    Frames(3);
    EXPECT_EQ(Kinds("player"), "enter:zone exit:zone begin:zone stay:zone stay:zone");
    // The solid touch ends without a report of its own, so the next entry in the log is the enter.
    circle.SetTrigger(true);  // back to a trigger while touching: the solid touch ends
    Frames(2);
    EXPECT_EQ(Kinds("player"), "enter:zone exit:zone begin:zone stay:zone stay:zone enter:zone");
    body.SetEnabled(false);  // the zone, still on, hears the player leave
    Frames(1);
    EXPECT_EQ(
        Kinds("zone"),
        "enter:player exit:player begin:player stay:player stay:player enter:player exit:player");
}

// ---------------------------------------------------------------------------------------------
// Layers

struct LayerCase {
    // Layer a goes to the zone and the wall, b to the player. The pairs in apart are switched off
    // beforehand, and touch says whether the player should still meet both.
    int a, b;
    std::vector<std::pair<int, int>> apart;
    bool touch;
};

struct PhysicsLayerTest : PhysicsTest, ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayerTest, OnlyLayersThatTouchReport) {
    const LayerCase lc = GetParam();
    // Layer pairs have no order: {5, 2} must part 2 from 5. The row with {2, 4} and {1, 5} checks
    // the opposite, that parting each layer from some other one leaves 2 and 5 touching.
    for (auto [x, y] : lc.apart) physics.SetLayersCollide(x, y, false);
    // All three nodes share one centre, so only the layers can keep them from touching.
    Node& zone = At("zone", {0, 0});
    zone.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = 1, .isTrigger = true, .layer = lc.a});
    Node& wall = At("wall", {0, 0});
    wall.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1, .layer = lc.a});
    Node& player = At("player", {0, 0});
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.3f, .layer = lc.b});
    Frames(3);
    EXPECT_EQ(!Of("player", "enter").empty(), lc.touch);
    EXPECT_EQ(!Of("player", "begin").empty(), lc.touch);
    // Looks at the whole log, so the zone and the wall must stay silent too when the layers are
    // apart.
    EXPECT_EQ(log.empty(), !lc.touch);
}

INSTANTIATE_TEST_SUITE_P(Matrix, PhysicsLayerTest,
                         ::testing::Values(LayerCase{0, 0, {}, true}, LayerCase{2, 5, {}, true},
                                           LayerCase{2, 5, {{5, 2}}, false},
                                           LayerCase{3, 3, {{3, 3}}, false},
                                           LayerCase{2, 5, {{2, 4}, {1, 5}}, true},
                                           LayerCase{15, 0, {{0, 15}}, false}));

TEST_F(PhysicsTest, PartingTwoLayersWhileTouchingEndsTheTrigger) {
    Node& zone = At("zone", {0, 0});
    zone.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = 1, .isTrigger = true, .layer = 1});
    Node& player = At("player", {0, 0});
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.3f, .layer = 2});
    Frames(2);
    // Nothing moves in this test, so the exit and the later enter can only come from the layer
    // setting. The touch that already exists has to be looked at again.
    physics.SetLayersCollide(1, 2, false);
    Frames(3);
    EXPECT_EQ(Kinds("player"), "enter:zone exit:zone");
    physics.SetLayersCollide(1, 2, true);
    Frames(2);
    EXPECT_EQ(Kinds("player"), "enter:zone exit:zone enter:zone");
}

// ---------------------------------------------------------------------------------------------
// Bodies: moves, teleports, constraints, interpolation

TEST_F(PhysicsTest, AKinematicBodySlidingByPositionMovesCarriesItsColliders) {
    Node& circle = At("circle", {0, 0});
    // The collider sits two levels below this body, so it has to follow the body through the
    // holder node.
    Rigidbody& rb = Body(
        circle, {.type = BodyType::Kinematic, .constraints = kFreezePositionX | kFreezeRotation});
    Node& holder = circle.CreateChild("holder");
    Node& obstacle = At("obstacle", {1, 0}, &holder);
    obstacle.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.1f});
    Node& probe = At("probe", {1, 1});
    probe.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.05f, .isTrigger = true});
    Node& player = At("player", {5, 5});  // a dynamic body so that the kinematic one can be felt
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.05f, .isTrigger = true});

    for (int i = 1; i <= 30; ++i) {
        // The call asks for x = 3 in every frame, and the check on x shows that the frozen axis
        // drops that part while y still moves.
        rb.MovePosition({3, 0.1f * i});  // x is frozen: the body slides along y only
        Frames(1);
        EXPECT_NEAR(circle.position().y, 0.1f * i, 1e-4);
        EXPECT_FLOAT_EQ(circle.position().x, 0);
        ASSERT_EQ(obstacle.GetComponent<CircleCollider>()->fixtures().size(), 1u);
        // The shape's centre is stored relative to its body. The body's transform brings it into
        // the world, where it must match the node; a fixture left behind would show up here.
        const b2Fixture* f = obstacle.GetComponent<CircleCollider>()->fixtures()[0];
        b2Vec2 c = b2Mul(f->GetBody()->GetTransform(),
                         static_cast<const b2CircleShape*>(f->GetShape())->m_p);
        EXPECT_NEAR(c.x, obstacle.position().x, 1e-4);
        EXPECT_NEAR(c.y, obstacle.position().y, 1e-4);
        // The obstacle is at y 1.5 now and passes 2 at i = 20. The radii add up to 0.15, so the
        // two overlap from i = 19 to 21.
        if (i == 15) player.SetLocalPosition({1, 2, 0});  // sit where the obstacle will pass
    }
    // A move by position leaves no velocity behind; otherwise the body would slide on once the
    // calls stop.
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    // The obstacle passed over the resting player: one enter, one exit; kinematic against a
    // static probe reports nothing (Box2D makes contacts only where a body is dynamic).
    EXPECT_EQ(Kinds("player"), "enter:obstacle exit:obstacle");
    EXPECT_TRUE(Of("probe").empty());
}

TEST_F(PhysicsTest, AnObstacleTurningAboutItsBodyKeepsItsTouch) {
    Node& circle = At("circle", {0, 0});
    Body(circle, {.type = BodyType::Kinematic, .constraints = kFreezeAll});
    Node& holder = circle.CreateChild("holder");
    Node& arc = At("arc", {0, 0}, &holder);
    // Three points make two segments, and the player touches both at the start. As the arc turns,
    // the touch passes to one of them, which must not look like an exit and a new enter.
    arc.AddComponent<EdgeCollider>(
        EdgeColliderDef{.points = {{1.0f, -0.5f}, {1.2f, 0}, {1.0f, 0.5f}}});
    Node& player = At("player", {1.1f, 0});
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.2f, .isTrigger = true});
    for (int i = 0; i < 20; ++i) {
        holder.SetLocalEulerAngles({0, 0, float(i)});  // one degree a frame, as obstacles turn
        Frames(1);
    }
    EXPECT_EQ(Kinds("player"), "enter:arc");
    // Turned on until the arc has left the player.
    for (int i = 20; i < 90; ++i) {
        // The arc's trailing end starts about 27 degrees behind the player's direction, so it has
        // gone by long before 90.
        holder.SetLocalEulerAngles({0, 0, float(i)});
        Frames(1);
    }
    EXPECT_EQ(Kinds("player"), "enter:arc exit:arc");
}

// A resting body's turning child is re-placed in the broad phase on its own, and the body
// sleeps between steps: the touch must still begin at the very step the pieces first overlap,
// however far the obstacle has come, and end at the step they part.
TEST_F(PhysicsTest, AnObstacleTurningAboutARestingBodyTouchesAtTheStepItArrives) {
    Node& circle = At("circle", {0, 0});
    Body(circle, {.type = BodyType::Kinematic, .constraints = kFreezeAll});
    Node& holder = circle.CreateChild("holder");
    Node& ball = At("ball", {1.6f, 0}, &holder);
    ball.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
    Node& player = At("player", {-1.6f, 0});  // half a turn away
    Body(player);
    player.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.1f, .isTrigger = true});
    std::uint64_t expectEnter = 0, expectExit = 0;
    for (int i = 1; i <= 240; ++i) {
        // At 1.5 degrees a frame, i = 120 puts the ball right on the player and i = 240 brings it
        // back to its start.
        const float deg = 1.5f * static_cast<float>(i);
        holder.SetLocalEulerAngles({0, 0, deg});
        const float r = deg * kDeg2Rad;
        // The distance between the two centres against the sum of the radii, 0.15 plus 0.1. At 171
        // degrees the distance is about 0.251, still apart; at 172.5 it is about 0.209, so the
        // touch is due at i = 115.
        const bool overlap = std::hypot(1.6f * std::cos(r) + 1.6f, 1.6f * std::sin(r)) < 0.25f;
        Frames(1);
        const std::uint64_t step = app.time().fixedStepCount;
        // Zero means not seen yet, which works because the step count is above zero once a frame
        // has run. Only the first overlap and the first parting after it are kept.
        if (overlap && !expectEnter) expectEnter = step;
        if (!overlap && expectEnter && !expectExit) expectExit = step;
    }
    // Makes sure the ball really came and went by the test's own sums before the reports are
    // compared with them.
    ASSERT_NE(expectExit, 0u);
    const auto got = Of("player");
    ASSERT_EQ(Kinds("player"), "enter:ball exit:ball");
    EXPECT_EQ(got[0].step, expectEnter);
    EXPECT_EQ(got[1].step, expectExit);
    // Half a turn in one go lands it on the player from beyond any margin the tree kept.
    holder.SetLocalEulerAngles({0, 0, 180});
    // The ball was a full turn round, 3.2 units from the player, and is now on top of it in a
    // single step.
    Frames(1);
    EXPECT_EQ(Kinds("player"), "enter:ball exit:ball enter:ball");
}

TEST_F(PhysicsTest, TeleportsAndMovesTakeEffectAtTheNextStep) {
    Node& n = At("n", {1, 1});
    Rigidbody& rb = Body(n);
    n.AddComponent<CircleCollider>();
    Frames(1);
    // The body's new position can be read back at once, but the node keeps its old one until a
    // step has run.
    rb.SetPosition({4, 5});
    EXPECT_EQ(rb.position(), (Vec2{4, 5}));
    EXPECT_EQ(n.position(), Vec3(1, 1, 0));
    Frames(1);
    EXPECT_EQ(n.position(), Vec3(4, 5, 0));
    rb.SetVelocity({1, 0});
    // For this one step the move replaces the velocity: x stays at 4 rather than going to 4.02.
    // The velocity then returns, and the following step gives 4.02.
    rb.MovePosition({4, 6});
    Frames(1);
    EXPECT_NEAR(n.position().x, 4, 1e-5);
    EXPECT_NEAR(n.position().y, 6, 1e-5);
    EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));  // the move lasted one step
    Frames(1);
    EXPECT_NEAR(n.position().x, 4.02, 1e-5);
    // Game code moving the node: the body takes that pose at the next step.
    n.SetLocalPosition({-2, 0, 7});
    // The body already answers with the pose waiting on the node. The z of 7 is not part of 2D
    // physics and must survive the step.
    EXPECT_EQ(rb.position(), (Vec2{-2, 0}));
    // Without this the velocity of 1 would carry the body on from -2 during the step.
    rb.SetVelocity({0, 0});
    Frames(1);
    EXPECT_EQ(n.position(), Vec3(-2, 0, 7));
    EXPECT_EQ(rb.body()->GetPosition(), b2Vec2(-2, 0));
}

struct ConstraintCase {
    // A set of flags, with the position and the rotation in degrees that the node should have
    // after all eleven steps.
    std::uint8_t constraints;
    Vec2 expected;
    float rotation;
};

struct PhysicsConstraintTest : PhysicsTest, ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(PhysicsConstraintTest, FrozenAxesIgnoreVelocityAndMoves) {
    const ConstraintCase cc = GetParam();
    Node& n = At("n", {0, 0});
    Rigidbody& rb = Body(n, {.constraints = cc.constraints});
    n.AddComponent<CircleCollider>();
    // Ten steps last 0.2 seconds, so unfrozen axes reach x 0.2, y 0.4 and 18 degrees. The move
    // then adds 1 to x and y, while the spin runs for one more step and adds 1.8, which gives 1.2,
    // 1.4 and 19.8.
    for (int i = 0; i < 10; ++i) {
        rb.SetVelocity({1, 2});
        rb.SetAngularVelocity(90);
        Frames(1);
    }
    rb.MovePosition(rb.position() + Vec2{1, 1});
    Frames(1);
    EXPECT_NEAR(n.position().x, cc.expected.x, 1e-4);
    EXPECT_NEAR(n.position().y, cc.expected.y, 1e-4);
    EXPECT_NEAR(n.rotationZ(), cc.rotation, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Axes, PhysicsConstraintTest,
                         ::testing::Values(ConstraintCase{kFreezeNone, {1.2f, 1.4f}, 19.8f},
                                           ConstraintCase{kFreezePositionX, {0, 1.4f}, 19.8f},
                                           ConstraintCase{kFreezePositionY, {1.2f, 0}, 19.8f},
                                           ConstraintCase{kFreezeRotation, {1.2f, 1.4f}, 0},
                                           ConstraintCase{kFreezeAll, {0, 0}, 0}));

TEST(PhysicsInterpolation, TheDrawnNodeLiesBetweenTheLastTwoSteps) {
    // Two frames per physics step.
    App app{Headless(Time::fixedDeltaTime / 2)};
    Scene& scene = app.scenes().CreateScene("s");
    Node& smooth = scene.CreateNode("smooth");
    Rigidbody& a = smooth.AddComponent<Rigidbody>(RigidbodyDef{.interpolate = true});
    a.SetVelocity({1, 0});
    Node& plain = scene.CreateNode("plain");
    Rigidbody& b = plain.AddComponent<Rigidbody>(RigidbodyDef{});
    b.SetVelocity({1, 0});
    const float step = Time::fixedDeltaTime;
    // Steps fall on even frames. Frame 2 has the body at one step and draws the node at 0; frame 3
    // has the body in the same place and draws the node half a step along.
    for (int frame = 1; frame <= 8; ++frame) {
        app.RunFrame();
        const int steps = frame / 2;
        const float body = steps * step;
        // Rigidbody::position gives the body's own place, so even the interpolated one matches the
        // whole steps, and only its node lags behind.
        EXPECT_NEAR(a.position().x, body, 1e-5) << frame;
        EXPECT_NEAR(plain.position().x, body, 1e-5) << frame;
        // Half way through a step the drawn pose is half way between the last two.
        const float drawn = frame % 2 ? body - step + step * 0.5f : body - step;
        // Before the first step there are no two poses to lie between, and the formula would give
        // a negative x.
        if (steps > 0) {
            EXPECT_NEAR(smooth.position().x, drawn, 1e-5) << frame;
        }
    }
    // Game code placing an interpolated node is not overwritten before the step takes it.
    smooth.SetLocalPosition({10, 0, 0});
    // This is frame 9, which has no step, so the placed node must come through a frame that draws
    // but does not simulate.
    app.RunFrame();
    EXPECT_EQ(smooth.position().x, 10);
}

TEST_F(PhysicsTest, NoStepWhileTheTimeScaleIsZero) {
    Node& zone = At("zone", {0, 0});
    zone.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1, .isTrigger = true});
    Node& player = At("player", {3, 0});
    Rigidbody& rb = Body(player);
    player.AddComponent<CircleCollider>();
    rb.SetVelocity({-10, 0});
    app.SetTimeScale(0);
    // With time running, ten steps at -10 would take the player 2 units to the left.
    Frames(10);
    EXPECT_EQ(player.position(), Vec3(3, 0, 0));
    EXPECT_TRUE(log.empty());
    app.SetTimeScale(1);
    // Fifteen steps of 0.2 units bring the player from 3 to the zone's centre.
    Frames(15);
    EXPECT_EQ(Of("player", "enter").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Which body a collider belongs to, and debug outlines

TEST_F(PhysicsTest, AColliderBelongsToTheNearestBodyUpTheTreeOrToAStaticOneOfItsOwn) {
    Node& root = At("root", {0, 0});
    Node& mid = At("mid", {1, 0}, &root);
    Node& leaf = At("leaf", {1, 0}, &mid);
    auto& c = leaf.AddComponent<CircleCollider>();
    Frames(1);
    // With no Rigidbody above it the collider still gets a fixture, on a static Box2D body, but
    // there is no component to return.
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    ASSERT_EQ(c.fixtures().size(), 1u);
    EXPECT_EQ(c.fixtures()[0]->GetBody()->GetType(), b2_staticBody);

    Rigidbody& top = Body(root, {.type = BodyType::Kinematic});
    Frames(1);
    EXPECT_EQ(c.attachedRigidbody(), &top);
    // Both mid and root now have a body, and the closer one takes the collider over from the
    // other.
    Rigidbody& near = Body(mid, {.type = BodyType::Kinematic});
    Frames(1);
    EXPECT_EQ(c.attachedRigidbody(), &near);
    EXPECT_EQ(c.fixtures()[0]->GetBody(), near.body());
    // A disabled body is passed over in the search, so the collider goes back to the one further
    // up.
    near.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(c.attachedRigidbody(), &top);
    // The fixture sits where the node is, whichever body carries it.
    const b2Fixture* f = c.fixtures()[0];
    b2Vec2 p =
        b2Mul(f->GetBody()->GetTransform(), static_cast<const b2CircleShape*>(f->GetShape())->m_p);
    // The local offsets of mid and leaf add up to 2. Changing the body must not move the shape.
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
}

TEST_F(PhysicsTest, DebugOutlinesGiveEveryPieceInWorldUnits) {
    Node& a = At("a", {2, 1});
    // The node's scale applies to offset and radius alike: the centre is at 2 plus 2 times 1, so
    // 4, and the radius is 2 times 0.5, so 1.
    a.SetLocalScale({2, 2, 1});
    a.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = 0.5f, .offset = {1, 0}, .isTrigger = true});
    Node& b = At("b", {0, -3});
    Body(b, {.type = BodyType::Kinematic});
    b.SetLocalEulerAngles({0, 0, 90});
    // A width of 1 gives round ends of radius 0.5, which leaves 2 of the height of 3 for the box
    // between them.
    b.AddComponent<CapsuleCollider>(CapsuleColliderDef{.size = {1, 3}});
    Node& c = At("c", {0, 0});
    c.AddComponent<EdgeCollider>(EdgeColliderDef{.points = {{0, 0}, {1, 0}, {1, 1}}});
    physics.SetDebugDraw(true);
    Frames(1);
    const auto& outlines = physics.debugOutlines();
    // One circle for a, two circles and a box for the capsule, and two segments for the edge with
    // three points.
    ASSERT_EQ(outlines.size(), 1u + 3u + 2u);
    int circles = 0, polygons = 0, segments = 0;
    for (const ColliderOutline& o : outlines) {
        if (o.kind == ColliderOutline::Kind::Circle && o.trigger) {
            EXPECT_NEAR(o.center.x, 4, 1e-5);
            EXPECT_NEAR(o.center.y, 1, 1e-5);
            EXPECT_NEAR(o.radius, 1, 1e-5);
            EXPECT_EQ(o.body, BodyType::Static);
        } else if (o.kind == ColliderOutline::Kind::Circle) {
            // The capsule turned a quarter: its circles lie along x at ±1.
            EXPECT_NEAR(std::fabs(o.center.x), 1, 1e-5);
            EXPECT_NEAR(o.center.y, -3, 1e-5);
            EXPECT_NEAR(o.radius, 0.5f, 1e-5);
            EXPECT_EQ(o.body, BodyType::Kinematic);
        }
        if (o.kind == ColliderOutline::Kind::Circle) ++circles;
        if (o.kind == ColliderOutline::Kind::Polygon) {
            ++polygons;
            EXPECT_EQ(o.count, 4);
            // The quarter turn lays the box on its side: 2 along x and 1 along y around (0, -3),
            // so the corners are at x ±1 and y -3 ±0.5.
            for (int i = 0; i < o.count; ++i) {
                EXPECT_NEAR(std::fabs(o.points[i].x), 1, 1e-5);
                EXPECT_NEAR(std::fabs(o.points[i].y + 3), 0.5f, 1e-5);
            }
        }
        if (o.kind == ColliderOutline::Kind::Segment) ++segments;
    }
    EXPECT_EQ(circles, 3);
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(segments, 2);
}

}  // namespace
