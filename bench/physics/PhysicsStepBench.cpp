// One physics step of a scene shaped like a run: a flying capsule with three detector triggers,
// three kinematic circles each with four ball obstacles and two arcs, three trigger coins.
// Measured through the engine's components and, for comparison, as the same bodies built
// directly on Box2D. Arg 0: obstacles still; arg 1: obstacles turning about their circles every
// step (as they do in play).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/Allocations.h"
#include "engine/app/App.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kStep = Time::fixedDeltaTime;
constexpr float kSpeed = 14;
constexpr int kLoop = 36;  // steps of one flight up the field before the player is put back
// A turning rate of 148 degrees per second, scaled to one step.
constexpr float kTurn = 148 * kStep;  // degrees per step
constexpr std::array<Vec2, 3> kCircles{{{0, 0}, {0.6f, 4}, {-0.6f, 8}}};
constexpr std::array<Vec2, 3> kCoins{{{0.3f, 2}, {0, 6}, {-0.2f, 9.6f}}};
// Lies outside the landing circle of radius 1: a ball of radius 0.15 centred here spans 1.30 to
// 1.60 from the circle's centre.
constexpr float kObstacleRing = 1.45f;

// Six points from -30 to 30 degrees, 12 apart, which make five segments centred on the positive x
// axis. Both benchmarks build their arcs from these, so the geometry matches.
std::vector<Vec2> ArcPoints() {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 5; ++i) {
        float a = (-30 + 12 * i) * kDeg2Rad;
        pts.push_back({kObstacleRing * std::cos(a), kObstacleRing * std::sin(a)});
    }
    return pts;
}

// Turns p counterclockwise about the origin: {1.45, 0} by 90 degrees lands at about {0, 1.45}.
Vec2 Rotate(Vec2 p, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// What the game's handlers would at least do: look at the report.
class Listener : public Component {
  public:
    std::uint64_t seen = 0;
    void OnContactBegin(const Contact& c) override { seen += c.otherId & 1; }
    void OnContactStay(const Contact& c) override { seen += c.otherId & 1; }
    void OnTriggerEnter(const Contact& c) override { seen += c.otherId & 1; }
    void OnTriggerExit(const Contact& c) override { seen += c.otherId & 1; }
};

// Steps are counted by the callers in the timed loop only; with none, the counter is 0 instead of
// a division by zero.
void Report(benchmark::State& state, std::uint64_t allocations, std::uint64_t steps) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(steps ? double(allocations) / double(steps) : 0.0);
}

// Builds the field from components, warms it up, then times direct calls to the physics step. No
// whole frame is run inside the loop, so other per-frame work stays out of the figure.
void BM_PhysicsStep_Components(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    AppOptions options;
    options.headless = true;
    App app{options};
    Scene& scene = app.scenes().CreateScene("bench");
    PhysicsSystem& physics = PhysicsSystem::Of(app);

    Node& player = scene.CreateNode("player");
    player.AddComponent<Listener>();
    Rigidbody& rb = player.AddComponent<Rigidbody>(
        RigidbodyDef{.detection = CollisionDetection::Continuous, .constraints = kFreezeRotation});
    player.AddComponent<CapsuleCollider>(CapsuleColliderDef{.size = {0.35f, 0.55f}});
    Node& great = player.CreateChild("great");
    great.SetLocalPosition({0, 0.35f, 0});
    great.AddComponent<Listener>();
    great.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f, .isTrigger = true});
    Node& graze = player.CreateChild("graze");
    graze.AddComponent<Listener>();
    graze.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.55f, .isTrigger = true});
    Node& clean = player.CreateChild("clean");
    clean.AddComponent<Listener>();
    clean.AddComponent<EdgeCollider>(
        EdgeColliderDef{.points = {{-0.6f, 0}, {0.6f, 0}}, .isTrigger = true});

    // The parents of the balls and of the arcs, two per circle. Turning these six nodes moves the
    // obstacles about the circle while the circle's own node stays unturned.
    std::vector<Node*> holders;
    for (Vec2 c : kCircles) {
        Node& circle = scene.CreateNode("circle");
        circle.SetLocalPosition(c);
        circle.AddComponent<Rigidbody>(
            RigidbodyDef{.type = BodyType::Kinematic, .constraints = kFreezeAll});
        circle.AddComponent<CircleCollider>(CircleColliderDef{.radius = 1});
        Node& balls = circle.CreateChild("balls");
        for (int i = 0; i < 4; ++i) {
            Node& ball = balls.CreateChild("ball");
            ball.SetLocalPosition(Rotate({kObstacleRing, 0}, 90.0f * i));
            ball.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.15f});
        }
        Node& arcs = circle.CreateChild("arcs");
        for (int i = 0; i < 2; ++i) {
            Node& arc = arcs.CreateChild("arc");
            arc.SetLocalEulerAngles({0, 0, 180.0f * i});
            arc.AddComponent<EdgeCollider>(EdgeColliderDef{.points = ArcPoints()});
        }
        holders.push_back(&balls);
        holders.push_back(&arcs);
    }
    for (Vec2 c : kCoins) {
        Node& coin = scene.CreateNode("coin");
        coin.SetLocalPosition(c);
        coin.AddComponent<CircleCollider>(CircleColliderDef{.radius = 0.3f, .isTrigger = true});
    }

    // Counts warm-up and timed steps together. The warm-up takes 4 * 36 = 144 steps, and 144 % 36
    // is 0, so timing begins exactly where a new flight does.
    std::uint64_t step = 0;
    float angle = 0;
    auto one = [&] {
        if (turning) {
            angle += kTurn;
            for (Node* h : holders) h->SetLocalEulerAngles({0, 0, angle});
        }
        // The first step of each flight puts the player back at the bottom; the other 35 each ask
        // for a move of kSpeed * kStep upwards.
        if (step % kLoop == 0)
            rb.SetPosition({0.1f, -0.5f});
        else
            rb.MovePosition(rb.position() + Vec2{0, kSpeed * kStep});
        physics.Step();
        ++step;
    };
    for (int i = 0; i < 4 * kLoop; ++i) one();  // warm-up: every pair met once, pools grown

    std::uint64_t steps = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        one();
        ++steps;
    }
    Report(state, bench::AllocationCount() - before, steps);
    benchmark::DoNotOptimize(player.GetComponent<Listener>()->seen);
}

// Box2D alone: the same bodies and pieces, a listener that only counts and disables contacts.
class CountingListener : public b2ContactListener {
  public:
    std::uint64_t events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
    // Disabling a contact lasts for the current step only, so it is repeated at each PreSolve. The
    // player then passes through circles and obstacles while begin and end events still arrive.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

// Mirrors the component scene shape for shape, with the same positions, path and warm-up, so the
// difference between the two timings is what the engine layer adds. Keep both in step when
// changing either.
void BM_PhysicsStep_Box2DAlone(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    b2World world(b2Vec2(0, 0));
    CountingListener listener;
    world.SetContactListener(&listener);
    // Sleeping bodies would drop out of the simulation and make some steps cheaper than others.
    world.SetAllowSleeping(false);

    // CreateFixture clones the shape, so callers can change and reuse one local shape for several
    // fixtures.
    auto fixture = [](b2Body* body, const b2Shape& shape, bool sensor) {
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 0;
        fd.isSensor = sensor;
        return body->CreateFixture(&fd);
    };
    b2BodyDef pd;
    pd.type = b2_dynamicBody;
    pd.bullet = true;
    pd.fixedRotation = true;
    b2Body* player = world.CreateBody(&pd);
    {
        // The capsule is built from two circles and a box. Circles of radius 0.175 at y 0.1 and
        // -0.1 reach 0.275 up and down, giving the 0.35 by 0.55 of the component version; the box,
        // given in half sizes, fills the middle.
        b2CircleShape c;
        c.m_radius = 0.175f;
        c.m_p.Set(0, 0.1f);
        fixture(player, c, false);
        c.m_p.Set(0, -0.1f);
        fixture(player, c, false);
        b2PolygonShape box;
        box.SetAsBox(0.175f, 0.1f);
        fixture(player, box, false);
        c.m_radius = 0.15f;
        c.m_p.Set(0, 0.35f);
        fixture(player, c, true);
        c.m_radius = 0.55f;
        c.m_p.Set(0, 0);
        fixture(player, c, true);
        b2EdgeShape e;
        e.SetTwoSided(b2Vec2(-0.6f, 0), b2Vec2(0.6f, 0));
        fixture(player, e, true);
    }
    // Keeps the unturned geometry, so each step rotates from the original by the total angle and
    // rounding errors do not build up in the shapes. The fixture belongs to its body.
    struct Piece {
        b2Fixture* fixture;
        Vec2 a, b;  // circle centre (a) or segment ends, unturned, in the circle's frame
    };
    std::vector<b2Body*> circles;
    std::vector<Piece> pieces;
    const std::vector<Vec2> arc = ArcPoints();
    for (Vec2 c : kCircles) {
        b2BodyDef cd;
        cd.type = b2_kinematicBody;
        cd.position.Set(c.x, c.y);
        b2Body* body = world.CreateBody(&cd);
        circles.push_back(body);
        b2CircleShape land;
        land.m_radius = 1;
        fixture(body, land, false);
        for (int i = 0; i < 4; ++i) {
            Vec2 p = Rotate({kObstacleRing, 0}, 90.0f * i);
            b2CircleShape ball;
            ball.m_radius = 0.15f;
            ball.m_p.Set(p.x, p.y);
            pieces.push_back({fixture(body, ball, false), p, {}});
        }
        for (int i = 0; i < 2; ++i)
            for (std::size_t k = 1; k < arc.size(); ++k) {
                // Joins neighbouring points, so each arc gives five edges. With four balls and two
                // arcs, a circle has 14 pieces, and the field 42.
                Vec2 a = Rotate(arc[k - 1], 180.0f * i), b = Rotate(arc[k], 180.0f * i);
                b2EdgeShape e;
                e.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
                pieces.push_back({fixture(body, e, false), a, b});
            }
    }
    for (Vec2 c : kCoins) {
        b2BodyDef sd;
        // The body type is left at Box2D's default, static, so coins never move.
        sd.position.Set(c.x, c.y);
        b2Body* coin = world.CreateBody(&sd);
        b2CircleShape s;
        s.m_radius = 0.3f;
        fixture(coin, s, true);
    }

    std::uint64_t step = 0;
    float angle = 0;
    auto one = [&] {
        if (turning) {
            angle += kTurn;
            for (Piece& p : pieces) {
                b2Shape* s = p.fixture->GetShape();
                Vec2 a = Rotate(p.a, angle);
                // A circle needs only its centre moved; an edge needs both ends.
                if (s->GetType() == b2Shape::e_circle) {
                    static_cast<b2CircleShape*>(s)->m_p.Set(a.x, a.y);
                } else {
                    Vec2 b = Rotate(p.b, angle);
                    static_cast<b2EdgeShape*>(s)->SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
                }
            }
            // Box2D does not notice shapes edited in place. Setting the unchanged transform again
            // makes each body refresh its fixtures' bounds in the broad phase; without it, pairs
            // would be sought at the old positions.
            for (b2Body* c : circles) c->SetTransform(c->GetPosition(), c->GetAngle());
        }
        if (step % kLoop == 0) {
            player->SetTransform(b2Vec2(0.1f, -0.5f), 0);
            player->SetLinearVelocity(b2Vec2(0, 0));
        } else {
            // Stepping at this velocity covers kSpeed * kStep, the same distance the component
            // version requests through MovePosition.
            player->SetLinearVelocity(b2Vec2(0, kSpeed));
        }
        world.Step(kStep, 8, 3);
        ++step;
    };
    for (int i = 0; i < 4 * kLoop; ++i) one();

    std::uint64_t steps = 0;
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        one();
        ++steps;
    }
    Report(state, bench::AllocationCount() - before, steps);
    benchmark::DoNotOptimize(listener.events);
}

}  // namespace

// Each benchmark runs twice, first with obstacles still and then turning, so the cost of moving
// them can be read from the difference.
BENCHMARK(BM_PhysicsStep_Components)->Arg(0)->Arg(1);
BENCHMARK(BM_PhysicsStep_Box2DAlone)->Arg(0)->Arg(1);
