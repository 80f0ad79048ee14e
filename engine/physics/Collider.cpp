/*
 * Keeps a collider's Box2D fixtures in step with its node. Enabling registers it with the physics
 * system; Attach then picks the body, either a Rigidbody's or a static one made here, and
 * SyncShapes computes the node-to-body matrix and passes it to ApplyShapes when something changed.
 * ApplyShapes asks the subclass for its pieces and either rewrites the fixtures in place or
 * recreates them. Attach has to come before SyncShapes, which uses the chosen body unchecked, and
 * Detach undoes it all.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/NodeMatrix.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Exact comparison without a tolerance, so even a tiny change of a piece counts as a change and is
// written to its fixture.
bool Same(b2Vec2 a, b2Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
bool Same(const b2CircleShape& a, const b2CircleShape& b) {
    return a.m_radius == b.m_radius && Same(a.m_p, b.m_p);
}
bool Same(const b2EdgeShape& a, const b2EdgeShape& b) {
    return Same(a.m_vertex1, b.m_vertex1) && Same(a.m_vertex2, b.m_vertex2) &&
           a.m_oneSided == b.m_oneSided;
}
bool Same(const b2PolygonShape& a, const b2PolygonShape& b) {
    if (a.m_count != b.m_count || a.m_radius != b.m_radius) return false;
    for (int i = 0; i < a.m_count; ++i)
        if (!Same(a.m_vertices[i], b.m_vertices[i])) return false;
    return true;
}
}  // namespace

// The reference points into this object, so it is valid only as long as the piece itself lives.
const b2Shape& ColliderShape::shape() const {
    switch (type) {
        case b2Shape::e_polygon:
            return polygon;
        case b2Shape::e_edge:
            return edge;
        default:
            return circle;
    }
}

ColliderShape ColliderShape::Circle(Vec2 center, float radius) {
    ColliderShape s;
    s.type = b2Shape::e_circle;
    s.circle.m_p.Set(center.x, center.y);
    s.circle.m_radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(Vec2 half, Vec2 center, float radians) {
    ColliderShape s;
    s.type = b2Shape::e_polygon;
    s.polygon.SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), radians);
    return s;
}

ColliderShape ColliderShape::Segment(Vec2 a, Vec2 b) {
    ColliderShape s;
    s.type = b2Shape::e_edge;
    s.edge.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    return s;
}

// The layer is clamped because Filter shifts a bit by it into a 16-bit mask.
Collider::Collider(Vec2 offset, bool trigger, int layer)
    : offset_(offset), layer_(std::clamp(layer, 0, PhysicsSystem::kLayerCount - 1)) {
    owner_.id = id().Packed();
    owner_.trigger = trigger;
}

Collider::~Collider() = default;

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    shapeDirty_ = true;
}

// Contacts must end and begin again as the new kind, so existing fixtures are dropped and rebuilt
// at the next sync. Without fixtures there is nothing to undo: the first build reads the flag from
// owner_.
void Collider::SetTrigger(bool trigger) {
    if (owner_.trigger == trigger) return;
    owner_.trigger = trigger;
    if (!fixtures_.empty()) {
        DestroyFixtures();
        shapeDirty_ = true;
    }
}

// Existing fixtures get the new filter in place, so a layer change needs no rebuild.
void Collider::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, PhysicsSystem::kLayerCount - 1);
    const b2Filter f = Filter();
    for (b2Fixture* fx : fixtures_) fx->SetFilterData(f);
}

// Layer 3 gives category bit 0x0008. Before the collider is first enabled there is no system to
// ask, so the mask admits all layers.
b2Filter Collider::Filter() const {
    b2Filter f;
    f.categoryBits = static_cast<std::uint16_t>(1u << layer_);
    f.maskBits = system_ ? system_->LayerMask(layer_) : 0xFFFF;
    return f;
}

void Collider::OnEnable() {
    system_ = &PhysicsSystem::Of(App::Current());
    system_->Add(*this);  // attached at the next step
}

void Collider::OnDisable() {
    Detach();
    system_->Remove(*this);
}

// Box2D frees the fixtures here, so the list is cleared at once to leave no dangling pointers.
void Collider::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
}

// Fixtures go first: destroying the static body would free them too and leave fixtures_ pointing
// at dead memory. Each part checks for its own state, so calling this on a detached collider is
// harmless.
void Collider::Detach() {
    DestroyFixtures();
    if (ownBody_) {
        system_->world().box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        rigidbody_ = nullptr;
    }
    attached_ = false;
    shapeDirty_ = true;
}

// Searches from the node upwards and takes the nearest Rigidbody that is enabled and already has a
// body; one without a body yet is passed over.
void Collider::Attach() {
    Rigidbody* found = nullptr;
    for (Node* n = &node(); n && !found; n = n->parent())
        for (auto& c : n->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
                rb && rb->isActiveAndEnabled() && rb->body()) {
                found = rb;
                break;
            }
    // Keeps the fixtures, and thus their contacts, when the owner is unchanged. attached_ is
    // needed because a null rigidbody_ means both "own static body" and "never attached".
    if (attached_ && found == rigidbody_) return;
    Detach();
    rigidbody_ = found;
    if (found) {
        found->colliders_.push_back(this);
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        ownPosition_ = node().position().xy();
        ownRotation_ = node().rotationZ();
        bd.position.Set(ownPosition_.x, ownPosition_.y);
        bd.angle = ownRotation_ * kDeg2Rad;
        ownBody_ = system_->world().box2d().CreateBody(&bd);
    }
    attached_ = true;
    shapeDirty_ = true;
}

bool Collider::SyncShapes() {
    Affine2D toBody;
    if (rigidbody_) {
        // The product of local matrices from this node up to the body's node, then the body
        // node's own scale: no world matrices, so a deep child costs only its own depth.
        Affine2D chain;
        const Node* n = &node();
        const Node* top = &rigidbody_->node();
        while (n != top) {
            // The walk passed the root without meeting the body's node. Nothing has been modified
            // yet, so the caller can attach again.
            if (!n) return false;
            // Parents multiply on the left: a node at (1, 0) under an unrotated, unscaled one at
            // (2, 0) maps its origin to (3, 0).
            chain = physics_detail::LocalMatrixOf(*n) * chain;
            n = n->parent();
        }
        toBody = rigidbody_->nodeToBody_ * chain;
    } else {
        Node& n = node();
        Vec2 pos = n.position().xy();
        float rot = n.rotationZ();
        if (!(pos == ownPosition_) || rot != ownRotation_) {
            ownPosition_ = pos;
            ownRotation_ = rot;
            ownBody_->SetTransform(b2Vec2(pos.x, pos.y), rot * kDeg2Rad);
        }
        // Position and rotation live in the static body, so they are taken out of the world
        // matrix; for an unparented node at (5, 0) with scale 2, only the scale remains.
        toBody = physics_detail::InverseFrame(pos, rot) * physics_detail::WorldMatrixOf(n);
    }
    const bool same = toBody.a == toBody_.a && toBody.b == toBody_.b && toBody.c == toBody_.c &&
                      toBody.d == toBody_.d && toBody.tx == toBody_.tx && toBody.ty == toBody_.ty;
    // An empty fixture list forces a build even when the matrix is unchanged.
    if (same && !shapeDirty_ && !fixtures_.empty()) return true;
    toBody_ = toBody;
    shapeDirty_ = false;
    ApplyShapes(rigidbody_ ? *rigidbody_->body() : *ownBody_);
    return true;
}

void Collider::ApplyShapes(b2Body& body) {
    pieces_.clear();
    BuildShapes(toBody_, pieces_);
    // In-place rewriting needs the same number of pieces with the same types in the same order. A
    // capsule whose box became too thin drops from three pieces to two, so its fixtures are
    // recreated.
    bool sameLayout = pieces_.size() == fixtures_.size() && !fixtures_.empty();
    for (std::size_t i = 0; sameLayout && i < pieces_.size(); ++i)
        sameLayout = fixtures_[i]->GetType() == pieces_[i].type;
    if (!sameLayout) {
        DestroyFixtures();
        const b2Filter filter = Filter();
        for (const ColliderShape& p : pieces_)
            fixtures_.push_back(system_->world().CreateFixture(body, p.shape(), owner_, filter));
        return;
    }
    // Same pieces: rewrite them in place so that touching pairs survive (a turning obstacle
    // keeps its contact instead of ending and beginning it every step), and re-place each one
    // that changed in the broad phase on its own.
    const b2Rot& q = body.GetTransform().q;
    // from and to hold a reference point of the piece before and after the rewrite, in the body's
    // frame. The continue statements skip to the next piece, leaving an unchanged fixture alone.
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        b2Shape* s = fixtures_[i]->GetShape();
        b2Vec2 from, to;
        switch (pieces_[i].type) {
            case b2Shape::e_polygon: {
                auto& poly = *static_cast<b2PolygonShape*>(s);
                if (Same(poly, pieces_[i].polygon)) continue;
                from = poly.m_centroid;
                poly = pieces_[i].polygon;
                to = poly.m_centroid;
                break;
            }
            case b2Shape::e_edge: {
                auto& edge = *static_cast<b2EdgeShape*>(s);
                if (Same(edge, pieces_[i].edge)) continue;
                from = 0.5f * (edge.m_vertex1 + edge.m_vertex2);
                edge = pieces_[i].edge;
                to = 0.5f * (edge.m_vertex1 + edge.m_vertex2);
                break;
            }
            default: {
                auto& circle = *static_cast<b2CircleShape*>(s);
                if (Same(circle, pieces_[i].circle)) continue;
                from = circle.m_p;
                circle = pieces_[i].circle;
                to = circle.m_p;
                break;
            }
        }
        // A displacement needs only the body's rotation, not its position: with the body turned 90
        // degrees, a local move of (1, 0) is reported as (0, 1). A piece that only changed size is
        // reported too, with its reference point unmoved.
        system_->world().ShapeRewritten(*fixtures_[i], b2Mul(q, to - from));
    }
}

}  // namespace engine
