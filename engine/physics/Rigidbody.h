// A node's physics body: static, kinematic or dynamic, moved by position moves, teleports or a
// velocity. The node's transform follows the body after every physics step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsSystem;

/// Contacts are only made where at least one of the two bodies is dynamic (Box2D's rule), so a
/// kinematic or static body never reports touching another kinematic or static one.
enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

/// Discrete: Box2D still sweeps dynamic bodies against static and kinematic ones. Continuous
/// (a Box2D bullet) also sweeps against other dynamic bodies.
enum class CollisionDetection : std::uint8_t { Discrete, Continuous };

/// Bit set of the axes a body may not move along.
enum RigidbodyConstraints : std::uint8_t {
    kFreezeNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
    kFreezePosition = kFreezePositionX | kFreezePositionY,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// How a body is made.
struct RigidbodyDef {
    BodyType type = BodyType::Dynamic;
    CollisionDetection detection = CollisionDetection::Discrete;
    /// Draw the node between the last two steps' poses (smooth at any frame rate, one step late).
    bool interpolate = false;
    /// RigidbodyConstraints bits.
    std::uint8_t constraints = kFreezeNone;
};

/// Positions in world units, rotations in degrees counter-clockwise, velocities per second.
/// The body is made when the component is enabled (at the node's world pose) and removed when
/// it is disabled. Moving the node's transform from game code teleports the body at the next
/// step. Colliders on this node and on descendants without a body of their own belong to it.
class Rigidbody : public Component {
  public:
    explicit Rigidbody(RigidbodyDef def = {});
    ~Rigidbody() override;

    BodyType type() const { return def_.type; }
    /// Changing the type ends the body's contacts; touches begin again at the next step.
    void SetType(BodyType type);
    CollisionDetection collisionDetection() const { return def_.detection; }
    void SetCollisionDetection(CollisionDetection detection);
    bool interpolate() const { return def_.interpolate; }
    void SetInterpolate(bool on) { def_.interpolate = on; }
    std::uint8_t constraints() const { return def_.constraints; }
    /// Frozen axes ignore velocity and position moves (a teleport still moves them).
    void SetConstraints(std::uint8_t constraints) { def_.constraints = constraints; }

    /// The body's pose: a pending teleport, else the node's pose if game code moved the node
    /// since the last step, else the pose after the last step.
    Vec2 position() const;
    float rotation() const;
    /// Teleport: the body jumps there at the start of the next step (no sweep, no constraints).
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    /// Position move: during the next step the body sweeps from where it is to `target`, so a
    /// continuous body touches everything on the way. The last call before a step wins. Box2D
    /// moves a body at most 2 units per step (100 units per second).
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);

    /// Kept across steps (nothing slows a body down); frozen axes read 0.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }

    /// The Box2D body while enabled, else nullptr. Do not destroy or keep it.
    b2Body* body() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    friend class Collider;

    struct Pose {
        Vec2 position;
        float rotation = 0;  // degrees
        bool operator==(const Pose&) const = default;
    };
    static Pose NodePose(const Node& node);

    // Called by the PhysicsSystem around each Box2D step, and once per frame to interpolate.
    void PreStep(float dt);
    void PostStep();
    void Interpolate(float alpha);
    void WriteNode(const Pose& pose);
    void DetachColliders();

    RigidbodyDef def_;
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    std::int32_t slot_ = -1;

    Vec2 velocity_{};
    float angularVelocity_ = 0;
    bool teleportPosition_ = false, teleportRotation_ = false;
    Pose teleport_{};
    bool movePosition_ = false, moveRotation_ = false;
    Pose moveTarget_{};
    bool moveApplied_ = false;

    Pose lastWritten_{};      // the node's pose as we last left it
    bool nodeAtBody_ = true;  // the node shows the body's pose (not an interpolated one)
    bool teleported_ = false;
    Pose previous_{}, current_{};  // body poses after the last two steps
    Affine2D nodeToBody_{};        // maps the body node's local space into the body frame
};

}  // namespace engine
