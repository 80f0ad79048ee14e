#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/app/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/NodeMatrix.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    // Reached only by a value outside the three enumerators.
    return b2_staticBody;
}

// Shortest way from a to b, in degrees.
float AngleLerp(float a, float b, float t) {
    // The remainder lies within -180 to 180: from 350 to 10 the difference -340 becomes 20, so t =
    // 0.5 gives 360, which is not wrapped back to 0.
    float d = std::remainder(b - a, 360.0f);
    return a + d * t;
}
}  // namespace

Rigidbody::Rigidbody(RigidbodyDef def) : def_(def) {}

Rigidbody::~Rigidbody() = default;

Rigidbody::Pose Rigidbody::NodePose(const Node& node) {
    return Pose{node.position().xy(), node.rotationZ()};
}

void Rigidbody::SetType(BodyType type) {
    def_.type = type;
    if (body_) body_->SetType(ToBox2D(type));
}

void Rigidbody::SetCollisionDetection(CollisionDetection detection) {
    def_.detection = detection;
    if (body_) body_->SetBullet(detection == CollisionDetection::Continuous);
}

Vec2 Rigidbody::position() const {
    if (teleportPosition_) return teleport_.position;
    if (!body_) return node().position().xy();
    Pose now = NodePose(node());
    if (!(now == lastWritten_)) return now.position;
    // The node may be showing an interpolated pose, so the answer comes from the body.
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody::rotation() const {
    if (teleportRotation_) return teleport_.rotation;
    if (!body_) return node().rotationZ();
    Pose now = NodePose(node());
    if (!(now == lastWritten_)) return now.rotation;
    return body_->GetAngle() * kRad2Deg;
}

void Rigidbody::SetPosition(Vec2 position) {
    teleportPosition_ = true;
    teleport_.position = position;
}

void Rigidbody::SetRotation(float degrees) {
    teleportRotation_ = true;
    teleport_.rotation = degrees;
}

void Rigidbody::MovePosition(Vec2 target) {
    movePosition_ = true;
    moveTarget_.position = target;
}

void Rigidbody::MoveRotation(float degrees) {
    moveRotation_ = true;
    moveTarget_.rotation = degrees;
}

void Rigidbody::OnEnable() {
    system_ = &PhysicsSystem::Of(App::Current());
    Pose pose = NodePose(node());
    b2BodyDef bd;
    bd.type = ToBox2D(def_.type);
    bd.position.Set(pose.position.x, pose.position.y);
    bd.angle = pose.rotation * kDeg2Rad;
    bd.bullet = def_.detection == CollisionDetection::Continuous;
    bd.allowSleep = false;
    body_ = system_->world().box2d().CreateBody(&bd);
    // Matches the node as it stands, so the first PreStep does not mistake the starting pose for a
    // move.
    lastWritten_ = pose;
    previous_ = current_ = pose;
    nodeAtBody_ = true;
    system_->Add(*this);
    system_->BodiesChanged();
}

// Fixtures go before the body that carries them. Pending teleports and moves are dropped, but
// velocity_ stays and applies again once the component is re-enabled.
void Rigidbody::OnDisable() {
    DetachColliders();
    system_->world().box2d().DestroyBody(body_);
    body_ = nullptr;
    system_->Remove(*this);
    system_->BodiesChanged();
    teleportPosition_ = teleportRotation_ = movePosition_ = moveRotation_ = false;
}

void Rigidbody::DetachColliders() {
    // Colliders drop their fixtures first, so their ends are reported while they still know
    // who they are; they find a body again at the next step.
    while (!colliders_.empty()) colliders_.back()->Detach();
}

void Rigidbody::PreStep(float dt) {
    Node& n = node();
    Pose nodePose = NodePose(n);
    teleported_ = false;
    if (!(nodePose == lastWritten_)) {
        // Game code moved the node: the body follows it like a teleport.
        if (!teleportPosition_) teleport_.position = nodePose.position;
        if (!teleportRotation_) teleport_.rotation = nodePose.rotation;
        teleportPosition_ = teleportRotation_ = true;
    }
    if (teleportPosition_ || teleportRotation_) {
        Pose to{teleportPosition_ ? teleport_.position : current_.position,
                teleportRotation_ ? teleport_.rotation : current_.rotation};
        body_->SetTransform(b2Vec2(to.position.x, to.position.y), to.rotation * kDeg2Rad);
        previous_ = current_ = to;
        teleportPosition_ = teleportRotation_ = false;
        teleported_ = true;
    }

    // Shapes are placed relative to the node's own frame (position and rotation, no scale).
    nodeToBody_ = physics_detail::InverseFrame(nodePose.position, nodePose.rotation) *
                  physics_detail::WorldMatrixOf(n);

    const std::uint8_t c = def_.constraints;
    if (c & kFreezePositionX) velocity_.x = 0;
    if (c & kFreezePositionY) velocity_.y = 0;
    if (c & kFreezeRotation) angularVelocity_ = 0;
    if (def_.type == BodyType::Static) {
        // A static body does not move by velocity: a move is a teleport.
        if (movePosition_ || moveRotation_) {
            const b2Vec2& p = body_->GetPosition();
            Vec2 to = movePosition_ ? moveTarget_.position : Vec2{p.x, p.y};
            float rot = moveRotation_ ? moveTarget_.rotation * kDeg2Rad : body_->GetAngle();
            body_->SetTransform(b2Vec2(to.x, to.y), rot);
            teleported_ = true;
        }
        movePosition_ = moveRotation_ = false;
        return;
    }
    b2Vec2 v(velocity_.x, velocity_.y);
    float w = angularVelocity_ * kDeg2Rad;
    moveApplied_ = movePosition_ || moveRotation_;
    if (movePosition_) {
        const b2Vec2& p = body_->GetPosition();
        v.x = (c & kFreezePositionX) ? 0 : (moveTarget_.position.x - p.x) / dt;
        v.y = (c & kFreezePositionY) ? 0 : (moveTarget_.position.y - p.y) / dt;
    }
    if (moveRotation_) {
        float from = body_->GetAngle() * kRad2Deg;
        w = (c & kFreezeRotation)
                ? 0
                : std::remainder(moveTarget_.rotation - from, 360.0f) * kDeg2Rad / dt;
    }
    movePosition_ = moveRotation_ = false;
    body_->SetLinearVelocity(v);
    body_->SetAngularVelocity(w);
    // A kinematic body at rest sleeps: Box2D then leaves it out of the step's islands, whose
    // solving would only move it by nothing. It still touches the dynamic bodies (they are
    // awake), a teleport or a rewritten shape still moves it in the broad phase, and a velocity
    // wakes it again.
    if (def_.type == BodyType::Kinematic) body_->SetAwake(v.x != 0 || v.y != 0 || w != 0);
}

void Rigidbody::PostStep() {
    const b2Vec2& p = body_->GetPosition();
    Pose now{{p.x, p.y}, body_->GetAngle() * kRad2Deg};
    if (moveApplied_) {
        // The move's velocity lasted one step; the body keeps its own.
        body_->SetLinearVelocity(b2Vec2(velocity_.x, velocity_.y));
        body_->SetAngularVelocity(angularVelocity_ * kDeg2Rad);
        moveApplied_ = false;
    }
    const bool moved = !(now == current_) || teleported_;
    previous_ = current_;
    current_ = now;
    // After an interpolated frame the node is off the body's pose and must be put back even if the
    // body did not move.
    if (moved || !nodeAtBody_) {
        WriteNode(now);
        nodeAtBody_ = true;
    }
}

void Rigidbody::Interpolate(float alpha) {
    if (!def_.interpolate || def_.type == BodyType::Static || !body_) return;
    // A node moved by game code since the last step keeps that pose until the step takes it.
    if (!(NodePose(node()) == lastWritten_)) return;
    Pose drawn{{Lerp(previous_.position.x, current_.position.x, alpha),
                Lerp(previous_.position.y, current_.position.y, alpha)},
               AngleLerp(previous_.rotation, current_.rotation, alpha)};
    WriteNode(drawn);
    // False unless the drawn pose equals the body's, which makes the next PostStep rewrite the
    // node.
    nodeAtBody_ = drawn == current_;
}

void Rigidbody::WriteNode(const Pose& pose) {
    Node& n = node();
    n.SetPosition(Vec3(pose.position.x, pose.position.y, n.position().z));
    n.SetRotationZ(pose.rotation);
    // Read back instead of copying pose: should the node store a slightly different value, the
    // exact comparisons elsewhere would otherwise take it for a move by game code.
    lastWritten_ = NodePose(n);
}

}  // namespace engine
