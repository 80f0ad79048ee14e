/*
 * Drives one physics world from two App hooks. The step hook brings bodies and colliders up to
 * date with their nodes, advances the world and hands out its reports; the frame hook places
 * interpolated nodes and, while debug drawing is on, rebuilds the outlines. Bodies and colliders
 * sit in two lists of raw pointers, and each item stores its own index there. Reports name
 * colliders by identity rather than by pointer, so each one is looked up again at delivery.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
Collider* FindCollider(std::uint64_t identity) {
    // The low half fills the id's first field and the high half its second: 0x0000000200000005
    // becomes {5, 2}.
    ObjectId id{static_cast<std::uint32_t>(identity), static_cast<std::uint32_t>(identity >> 32)};
    // Only colliders' identities reach the world, and a registry id names one object ever.
    return static_cast<Collider*>(ObjectRegistry::Find(id));
}

Vec2 ToVec(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

PhysicsSystem::PhysicsSystem(App& app) : app_(app) {
    masks_.fill(0xFFFF);
    bodies_.reserve(64);
    colliders_.reserve(256);
    stepHook_ = app_.AddHook(Stage::PhysicsStep, [this] { Step(); });
    frameHook_ = app_.AddHook(Stage::FrameHooks, [this] {
        Interpolate();
        if (debugDraw_) RefreshDebugOutlines();
    });
}

PhysicsSystem::~PhysicsSystem() {
    // Both hooks capture `this`, so they must not outlive the object.
    app_.RemoveHook(stepHook_);
    app_.RemoveHook(frameHook_);
}

PhysicsSystem& PhysicsSystem::Of(App& app) {
    if (PhysicsSystem* s = app.GetSystem<PhysicsSystem>()) return *s;
    return app.AddSystem(std::make_unique<PhysicsSystem>(app));
}

template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& list, T& item) {
    item.slot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&item);
}

// Swap with the last: order only changes which of two simultaneous reports comes first.
template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
    // A negative slot means the item is not listed, so a second removal does nothing.
    if (item.slot_ < 0) return;
    T* last = list.back();
    list[item.slot_] = last;
    // With three items, removing slot 0 moves the one from slot 2 into it. If the item is itself
    // the last, this rewrites its own slot, which is why -1 is stored afterwards.
    last->slot_ = item.slot_;
    list.pop_back();
    item.slot_ = -1;
}

void PhysicsSystem::Add(Rigidbody& body) {
    AddTo(bodies_, body);
}
void PhysicsSystem::Remove(Rigidbody& body) {
    RemoveFrom(bodies_, body);
}
void PhysicsSystem::Add(Collider& collider) {
    AddTo(colliders_, collider);
}
void PhysicsSystem::Remove(Collider& collider) {
    RemoveFrom(colliders_, collider);
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    // Both directions change together to keep the table symmetric: for a = 2, b = 5, bit 5 of
    // masks_[2] and bit 2 of masks_[5].
    auto set = [collide](std::uint16_t& mask, int bit) {
        mask = collide ? static_cast<std::uint16_t>(mask | (1u << bit))
                       : static_cast<std::uint16_t>(mask & ~(1u << bit));
    };
    set(masks_[a], b);
    set(masks_[b], a);
    Refilter();
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (masks_[a] >> b) & 1u;
}

std::uint16_t PhysicsSystem::LayerMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0;
}

void PhysicsSystem::Refilter() {
    for (Collider* c : colliders_) {
        const b2Filter f = c->Filter();
        // Box2D keeps a copy of the filter in each fixture, so a changed mask reaches existing
        // fixtures only through this call, which also flags their contacts to be filtered again.
        for (b2Fixture* fx : c->fixtures_) fx->SetFilterData(f);
    }
}

void PhysicsSystem::Step() {
    const float dt = Time::fixedDeltaTime;
    if (attachDirty_) {
        // Cleared before the loop, so a body change signalled during an Attach is kept for the
        // next step.
        attachDirty_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Attach();
    }
    // Bodies go before shapes: PreStep applies teleports and recomputes the node-to-body matrix
    // that shapes are placed by.
    for (Rigidbody* rb : bodies_) rb->PreStep(dt);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c->attached_) c->Attach();
        if (!c->SyncShapes()) {
            // Its node was moved out from under its body: find the right one now.
            c->Detach();
            c->Attach();
            c->SyncShapes();
        }
    }
    world_.Step(dt);
    // Nodes are written before Dispatch, so handlers see the poses this step produced.
    for (Rigidbody* rb : bodies_) rb->PostStep();
    Dispatch();
}

void PhysicsSystem::Dispatch() {
    // Walked by index: a handler that switches a collider off appends its ends to this list,
    // and they are delivered in this same pass.
    const std::vector<ContactEvent>& events = world_.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A copy, because a handler can make the list grow and reallocate, which would leave a
        // reference dangling.
        const ContactEvent e = events[i];
        if (e.phase == ContactPhase::End && !e.trigger) continue;
        // Each report is offered twice, once with each collider as the receiver.
        for (int side = 0; side < 2; ++side) {
            const std::uint64_t selfId = side == 0 ? e.a : e.b;
            const std::uint64_t otherId = side == 0 ? e.b : e.a;
            Collider* self = FindCollider(selfId);
            if (!self || !self->isActiveAndEnabled()) continue;
            Collider* other = FindCollider(otherId);
            Node& n = self->node();
            const auto& comps = n.components();
            for (std::size_t k = 0; k < comps.size(); ++k) {
                // Checked before every call: an earlier handler may have switched either off.
                if (!self->isActiveAndEnabled()) break;
                const bool otherOn = other && other->isActiveAndEnabled();
                // An exit still goes out when the other collider is gone; the contact then has
                // null pointers but keeps otherId.
                if (e.phase != ContactPhase::End && !otherOn) break;
                Component* comp = comps[k].get();
                if (!comp->isActiveAndEnabled()) continue;
                const Contact contact{self, other, other ? &other->node() : nullptr, otherId};
                switch (e.phase) {
                    case ContactPhase::Begin:
                        if (e.trigger)
                            comp->OnTriggerEnter(contact);
                        else
                            comp->OnContactBegin(contact);
                        break;
                    case ContactPhase::Stay:
                        comp->OnContactStay(contact);
                        break;
                    case ContactPhase::End:
                        comp->OnTriggerExit(contact);
                        break;
                }
            }
        }
    }
    // Cleared only after the walk, so ends recorded between steps wait for this pass too.
    world_.ClearEvents();
}

void PhysicsSystem::Interpolate() {
    const Time& t = app_.time();
    // With a step of 0.02, a time 0.01 past fixedTime gives 0.5, halfway between the last two
    // poses. The clamp keeps nodes from being drawn beyond the newest one.
    const float alpha = Clamp01(static_cast<float>((t.time - t.fixedTime) / Time::fixedDeltaTime));
    for (Rigidbody* rb : bodies_) rb->Interpolate(alpha);
}

void PhysicsSystem::RefreshDebugOutlines() {
    outlines_.clear();
    for (Collider* c : colliders_) {
        const BodyType bodyType = c->rigidbody_ ? c->rigidbody_->type() : BodyType::Static;
        for (b2Fixture* f : c->fixtures_) {
            // Outlines use the body's transform, so they show the stepped pose and not the
            // interpolated node.
            const b2Transform& xf = f->GetBody()->GetTransform();
            ColliderOutline o;
            o.trigger = c->isTrigger();
            o.body = bodyType;
            o.layer = c->layer();
            switch (f->GetType()) {
                case b2Shape::e_circle: {
                    auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                    o.kind = ColliderOutline::Kind::Circle;
                    o.center = ToVec(b2Mul(xf, s->m_p));
                    // A body transform has no scale, so the radius needs no conversion.
                    o.radius = s->m_radius;
                    break;
                }
                case b2Shape::e_edge: {
                    auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
                    o.kind = ColliderOutline::Kind::Segment;
                    o.points[0] = ToVec(b2Mul(xf, s->m_vertex1));
                    o.points[1] = ToVec(b2Mul(xf, s->m_vertex2));
                    o.count = 2;
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                    o.kind = ColliderOutline::Kind::Polygon;
                    o.count = std::min<int>(s->m_count, static_cast<int>(o.points.size()));
                    for (int i = 0; i < o.count; ++i)
                        o.points[i] = ToVec(b2Mul(xf, s->m_vertices[i]));
                    break;
                }
                default:
                    // Continues the fixture loop, so a fixture of another shape type adds no
                    // outline.
                    continue;
            }
            outlines_.push_back(o);
        }
    }
}

}  // namespace engine
