// Node transforms as the physics needs them each step, without trigonometry for the common
// unrotated node (the scene's own LocalMatrix always takes three cosines and a sine).
#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Node.h"

namespace engine::physics_detail {

/// Equal to node.LocalMatrix(); cheaper when the node is not rotated about any axis.
inline Affine2D LocalMatrixOf(const Node& n) {
    const Vec3 e = n.localEulerAngles();
    if (e.x != 0 || e.y != 0 || e.z != 0) return n.LocalMatrix();
    const Vec3 s = n.localScale(), p = n.localPosition();
    return {s.x, 0, 0, s.y, p.x, p.y};
}

/// Equal to node.WorldMatrix().
inline Affine2D WorldMatrixOf(const Node& n) {
    Affine2D m = LocalMatrixOf(n);
    for (const Node* p = n.parent(); p; p = p->parent()) m = LocalMatrixOf(*p) * m;
    return m;
}

/// The inverse of a body frame: a position and a rotation in degrees, no scale.
inline Affine2D InverseFrame(Vec2 position, float degrees) {
    if (degrees == 0) return {1, 0, 0, 1, -position.x, -position.y};
    return Affine2D::TRS(position, degrees, {1, 1}).Inverse();
}

}  // namespace engine::physics_detail
