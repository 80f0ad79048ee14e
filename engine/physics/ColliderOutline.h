// One collider piece as world-space geometry, for drawing colliders over a scene.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

/// World units. A circle uses `center` and `radius`; a segment points[0..1]; a polygon
/// points[0..count), counter-clockwise.
struct ColliderOutline {
    enum class Kind : std::uint8_t { Circle, Segment, Polygon };
    Kind kind = Kind::Circle;
    bool trigger = false;
    BodyType body = BodyType::Static;
    int layer = 0;
    Vec2 center{};
    float radius = 0;
    std::array<Vec2, 8> points{};
    int count = 0;
};

}  // namespace engine
