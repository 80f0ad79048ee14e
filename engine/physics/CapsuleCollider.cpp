/*
 * Builds a capsule out of up to three Box2D pieces: two end circles and a box filling the space
 * between their centres. The setters only store the new geometry and mark it dirty; BuildShapes
 * then derives the pieces from size, direction and the matrix it is given.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShape.h"

namespace engine {

CapsuleCollider::CapsuleCollider(CapsuleColliderDef def)
    : Collider(def.offset, def.isTrigger, def.layer), size_(def.size), direction_(def.direction) {}

void CapsuleCollider::SetSize(Vec2 size) {
    size_ = size;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    MarkShapeDirty();
}

void CapsuleCollider::BuildShapes(const Affine2D& m, std::vector<ColliderShape>& out) const {
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float across = std::fabs(vertical ? size_.x : size_.y);
    const float along = std::fabs(vertical ? size_.y : size_.x);
    const float radius = across * 0.5f;
    // A default 0.5 by 1 vertical capsule gives radius 0.25 and half 0.25; when it is wider than
    // long, half is 0 and both circles coincide.
    const float half = std::max(0.0f, along * 0.5f - radius);  // half the distance between centres
    const Vec2 axis = vertical ? Vec2{0, half} : Vec2{half, 0};
    const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // Circles stay round, so the radius follows only the scale across the capsule.
    const float r = std::max(radius * (vertical ? sx : sy), b2_linearSlop);
    out.push_back(ColliderShape::Circle(m.Apply(offset() + axis), r));
    out.push_back(ColliderShape::Circle(m.Apply(offset() - axis), r));
    // The box between the centres; too thin a box adds nothing Box2D can use.
    const Vec2 boxHalf = vertical ? Vec2{radius * sx, half * sy} : Vec2{half * sx, radius * sy};
    if (boxHalf.x > b2_linearSlop && boxHalf.y > b2_linearSlop)
        out.push_back(ColliderShape::Box(boxHalf, m.Apply(offset()), std::atan2(m.b, m.a)));
}

}  // namespace engine
