// A Box2D world with zero gravity whose contacts are reported but never resolved: touches are
// collected as begin / stay / end events per pair of colliders during the step, for the caller
// to dispatch after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;
class b2Shape;
class b2World;
struct b2Filter;
struct b2Vec2;

namespace engine {

/// What a fixture's user data points at: the collider it belongs to. A collider may own several
/// fixtures (a capsule has three); reports are per pair of owners. Must outlive its fixtures.
struct ShapeOwner {
    /// Stable, non-zero identity of the collider.
    std::uint64_t id = 0;
    bool trigger = false;
};

enum class ContactPhase : std::uint8_t { Begin, Stay, End };

/// One report between two colliders, named by identity; `a` < `b`. `trigger` when either
/// collider is a trigger. Stay is only produced for solid pairs.
struct ContactEvent {
    ContactPhase phase = ContactPhase::Begin;
    bool trigger = false;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

/// Tuning of a PhysicsWorld. Contacts are never solved, so the iterations only matter for
/// joints (the engine makes none); the defaults are Box2D's recommended ones.
struct PhysicsWorldDef {
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Events and touching pairs kept without reallocating.
    std::size_t reserveEvents = 256;
    std::size_t reservePairs = 64;
};

/// Main thread only. Sleeping is off so that resting touches keep reporting stays and a body that
/// is only ever teleported still finds new contacts.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(PhysicsWorldDef def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }

    /// Adds a fixture whose touches are reported for `owner` (kept by address). Not while the
    /// world steps.
    b2Fixture* CreateFixture(b2Body& body, const b2Shape& shape, const ShapeOwner& owner,
                             const b2Filter& filter);

    /// Re-places a fixture whose shape was rewritten in place (same type, new geometry) in the
    /// broad phase, as moving its body would, but alone: the body's other fixtures stay where
    /// they are in the tree. `moved` is how far the shape went since its last placement, which
    /// the tree stretches the fixture's margin along, so a shape that keeps moving the same way
    /// (an obstacle turning about its planet) is re-inserted rarely. Not while the world steps.
    void ShapeRewritten(b2Fixture& fixture, b2Vec2 moved);

    /// Advances `dt` seconds (the engine uses 0.02). Appends the step's begins and ends in the
    /// order Box2D found them (continuous sweeps last), then one stay per solid pair that was
    /// already touching before this step.
    void Step(float dt);

    /// Reports since the last ClearEvents, including ends caused outside a step (a fixture or
    /// body destroyed while touching). The vector may grow while a caller walks it by index.
    const std::vector<ContactEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    /// Pairs of colliders touching now.
    std::size_t touchingPairs() const { return pairs_.size(); }

  private:
    class Listener;
    struct Pair {
        std::uint64_t a = 0, b = 0;
        int fixtures = 0;  // touching fixture pairs between the two owners
        bool trigger = false;
        bool fresh = true;  // began during the current step
    };
    void Touch(b2Contact& contact, bool begin);

    PhysicsWorldDef def_;
    std::unique_ptr<b2World> world_;
    // A re-placed fixture may overlap new ones: look for new pairs before the next step, as the
    // world does after one of its bodies is moved.
    bool findPairs_ = false;
    std::unique_ptr<Listener> listener_;
    std::vector<ContactEvent> events_;
    std::vector<Pair> pairs_;
};

}  // namespace engine
