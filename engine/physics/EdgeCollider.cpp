/*
 * Turns a list of local points into separate edge shapes, one per consecutive pair, while
 * SetPoints only stores a new list and marks the shape dirty.
 */
#include "engine/physics/EdgeCollider.h"

#include <utility>

#include "engine/physics/ColliderShape.h"

namespace engine {

EdgeCollider::EdgeCollider(EdgeColliderDef def)
    : Collider(def.offset, def.isTrigger, def.layer), points_(std::move(def.points)) {}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider::BuildShapes(const Affine2D& m, std::vector<ColliderShape>& out) const {
    // Separate two-sided segments rather than a Box2D chain, whose segments are one-sided.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        Vec2 a = m.Apply(points_[i - 1] + offset());
        Vec2 b = m.Apply(points_[i] + offset());
        // Pairs no longer than b2_linearSlop are skipped, so repeated points add no degenerate
        // edge.
        if ((b - a).SqrLength() > b2_linearSlop * b2_linearSlop)
            out.push_back(ColliderShape::Segment(a, b));
    }
}

}  // namespace engine
