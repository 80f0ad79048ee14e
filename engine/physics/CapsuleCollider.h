// A capsule collider: a box between two circles, standing up (vertical) or lying (horizontal).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : unsigned char { Vertical, Horizontal };

/// `size` is the whole capsule in the node's local units: for a vertical one the width is the
/// circles' diameter and the height runs from the top of the upper circle to the bottom of the
/// lower one. A capsule shorter than it is wide is a circle.
struct CapsuleColliderDef {
    Vec2 size{0.5f, 1.0f};
    CapsuleDirection direction = CapsuleDirection::Vertical;
    Vec2 offset{};
    bool isTrigger = false;
    int layer = 0;
};

class CapsuleCollider : public Collider {
  public:
    explicit CapsuleCollider(CapsuleColliderDef def = {});

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const override;

  private:
    Vec2 size_;
    CapsuleDirection direction_;
};

}  // namespace engine
