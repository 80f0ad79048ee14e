// One convex piece of a collider in its body's frame, as the Box2D shape its fixture is made
// from. Only the physics sources include this: the engine's public headers do not name Box2D.
#pragma once

#include <box2d/box2d.h>

#include "engine/math/Vector.h"

namespace engine {

struct ColliderShape {
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    const b2Shape& shape() const;
    static ColliderShape Circle(Vec2 center, float radius);
    /// A rectangle of half sizes `half`, centred at `center`, turned by `radians`.
    static ColliderShape Box(Vec2 half, Vec2 center, float radians);
    static ColliderShape Segment(Vec2 a, Vec2 b);
};

}  // namespace engine
