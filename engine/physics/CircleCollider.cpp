/*
 * Turns a radius and an offset into one Box2D circle, rebuilt after SetRadius marks it dirty.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShape.h"

namespace engine {

CircleCollider::CircleCollider(CircleColliderDef def)
    : Collider(def.offset, def.isTrigger, def.layer), radius_(def.radius) {}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider::BuildShapes(const Affine2D& m, std::vector<ColliderShape>& out) const {
    // Scales of 2 and 3 turn radius 0.5 into 1.5; b2_linearSlop is the smallest radius.
    float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    out.push_back(
        ColliderShape::Circle(m.Apply(offset()), std::max(radius_ * scale, b2_linearSlop)));
}

}  // namespace engine
