// A circle collider: a radius about the node's origin plus an offset.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Units of the node's local space (scaled with the node; the larger scale axis wins).
struct CircleColliderDef {
    float radius = 0.5f;
    Vec2 offset{};
    bool isTrigger = false;
    int layer = 0;
};

class CircleCollider : public Collider {
  public:
    explicit CircleCollider(CircleColliderDef def = {});

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

  private:
    float radius_;
};

}  // namespace engine
