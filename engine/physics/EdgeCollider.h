// An edge collider: a line segment or an open chain of segments, touchable from both sides.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Points in the node's local units, at least two; each consecutive pair is one segment.
struct EdgeColliderDef {
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    Vec2 offset{};
    bool isTrigger = false;
    int layer = 0;
};

/// Reports are per collider: touching several segments of one chain is one touch.
class EdgeCollider : public Collider {
  public:
    explicit EdgeCollider(EdgeColliderDef def = {});

    const std::vector<Vec2>& points() const { return points_; }
    /// Fewer than two points leave the collider without segments.
    void SetPoints(std::vector<Vec2> points);

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

  private:
    std::vector<Vec2> points_;
};

}  // namespace engine
