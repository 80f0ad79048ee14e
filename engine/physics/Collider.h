// Base of the colliders: offset, solid or trigger, layer, the body it belongs to and the Box2D
// fixtures that stand for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2Filter;

namespace engine {

class PhysicsSystem;
class Rigidbody;

/// One convex piece of a collider in its body's frame (engine/physics/ColliderShape.h).
struct ColliderShape;

/// Layers are 0..15. A collider belongs to the enabled Rigidbody on its node or on the nearest
/// ancestor; without one it gets a static body of its own that follows its node. Its fixtures are
/// made at the first physics step after it is enabled, and follow later changes of its node's
/// transform relative to the body (a child obstacle turning about its parent). A collider finds
/// its body again when a Rigidbody is enabled or disabled, or when it is re-enabled.
///
/// Switching a collider off (disabling it, deactivating or destroying its node) ends its
/// contacts at once: the colliders it was overlapping as triggers receive OnTriggerExit at the
/// next report dispatch (in the current one if that is running), and the switched-off side
/// receives nothing more. Solid touches have no exit report; their stays just stop. An exit whose
/// collider has been destroyed in the meantime names it only by `otherId` (other and otherNode are
/// nullptr).
class Collider : public Component {
  public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool isTrigger() const { return owner_.trigger; }
    /// Rebuilds the fixtures: current touches end and begin again (as the new kind) next step.
    void SetTrigger(bool trigger);
    int layer() const { return layer_; }
    void SetLayer(int layer);

    /// Stable for the collider's life, never shared with another live object.
    std::uint64_t identity() const { return owner_.id; }
    /// The Rigidbody it belongs to, nullptr when it has a static body of its own (or none yet).
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    /// The Box2D fixtures standing for it (empty until its first step). Do not keep them.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    Collider(Vec2 offset, bool trigger, int layer);

    void OnEnable() override;
    void OnDisable() override;

    /// Appends this collider's pieces, with `toBody` mapping the node's local space into the
    /// body's frame (scale, and the node's place under the body's node).
    virtual void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape>& out) const = 0;
    /// A subclass changed its geometry: refresh the fixtures at the next step.
    void MarkShapeDirty() { shapeDirty_ = true; }

  private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    void Attach();
    void DestroyFixtures();
    void Detach();
    // Brings the fixtures up to the node's transform; false when the collider must find its
    // body again (its node left the body's subtree).
    bool SyncShapes();
    void ApplyShapes(b2Body& body);
    b2Filter Filter() const;

    PhysicsSystem* system_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when no Rigidbody owns the collider
    std::vector<b2Fixture*> fixtures_;
    std::vector<ColliderShape> pieces_;
    ShapeOwner owner_;
    Vec2 offset_;
    int layer_ = 0;
    Affine2D toBody_{};
    Vec2 ownPosition_{};
    float ownRotation_ = 0;
    bool shapeDirty_ = true;
    bool attached_ = false;
    std::int32_t slot_ = -1;
};

}  // namespace engine
