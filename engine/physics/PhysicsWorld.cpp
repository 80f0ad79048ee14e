#include "engine/physics/PhysicsWorld.h"

#include <utility>

#include "engine/physics/ColliderShape.h"

namespace engine {

namespace {
const ShapeOwner& OwnerOf(b2Fixture& f) {
    return *reinterpret_cast<const ShapeOwner*>(f.GetUserData().pointer);
}
}  // namespace

// Only records: a Box2D callback runs while the world is locked, so nothing here may create,
// destroy or move anything, nor call game code that might.
class PhysicsWorld::Listener : public b2ContactListener {
  public:
    explicit Listener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override { world_.Touch(*contact, true); }
    void EndContact(b2Contact* contact) override { world_.Touch(*contact, false); }
    // The game decides what a touch means; nothing pushes a body but its own moves.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }

  private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(PhysicsWorldDef def)
    : def_(def),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);
    world_->SetContinuousPhysics(true);
    events_.reserve(def_.reserveEvents);
    pairs_.reserve(def_.reservePairs);
}

PhysicsWorld::~PhysicsWorld() {
    // The world goes first: destroying it calls no listener, but keep the order obvious.
    world_.reset();
}

b2Fixture* PhysicsWorld::CreateFixture(b2Body& body, const b2Shape& shape, const ShapeOwner& owner,
                                       const b2Filter& filter) {
    b2FixtureDef fd;
    fd.shape = &shape;
    // No mass: a body's centre stays at its origin, so a position move lands exactly where asked.
    fd.density = 0;
    fd.friction = 0;
    fd.isSensor = owner.trigger;
    fd.filter = filter;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    return body.CreateFixture(&fd);
}

void PhysicsWorld::Touch(b2Contact& contact, bool begin) {
    const ShapeOwner& oa = OwnerOf(*contact.GetFixtureA());
    const ShapeOwner& ob = OwnerOf(*contact.GetFixtureB());
    if (oa.id == ob.id) return;
    std::uint64_t a = oa.id, b = ob.id;
    if (b < a) std::swap(a, b);
    std::size_t i = 0;
    while (i < pairs_.size() && !(pairs_[i].a == a && pairs_[i].b == b)) ++i;
    if (begin) {
        if (i == pairs_.size()) {
            const bool trigger = oa.trigger || ob.trigger;
            pairs_.push_back(Pair{a, b, 1, trigger, true});
            events_.push_back(ContactEvent{ContactPhase::Begin, trigger, a, b});
        } else {
            ++pairs_[i].fixtures;
        }
        return;
    }
    if (i == pairs_.size()) return;
    if (--pairs_[i].fixtures > 0) return;
    events_.push_back(ContactEvent{ContactPhase::End, pairs_[i].trigger, a, b});
    pairs_[i] = pairs_.back();
    pairs_.pop_back();
}

void PhysicsWorld::ShapeRewritten(b2Fixture& f, b2Vec2 moved) {
    // A fixture's AABB is the first member of its proxy (a standard-layout struct), the one
    // public way to its place in the broad phase.
    auto* proxy = reinterpret_cast<b2FixtureProxy*>(const_cast<b2AABB*>(&f.GetAABB(0)));
    b2AABB aabb;
    f.GetShape()->ComputeAABB(&aabb, f.GetBody()->GetTransform(), 0);
    proxy->aabb = aabb;
    // The contact manager is the world's own, only handed out as const.
    auto& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
    contacts.m_broadPhase.MoveProxy(proxy->proxyId, aabb, moved);
    findPairs_ = true;
}

void PhysicsWorld::Step(float dt) {
    if (findPairs_) {
        findPairs_ = false;
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
    }
    world_->Step(dt, def_.velocityIterations, def_.positionIterations);
    for (Pair& p : pairs_) {
        if (!p.trigger && !p.fresh)
            events_.push_back(ContactEvent{ContactPhase::Stay, false, p.a, p.b});
        p.fresh = false;
    }
}

}  // namespace engine
