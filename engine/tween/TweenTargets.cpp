/*
 * Builds tweens that move, turn, scale or punch a node. The factories wrap the node in a Handle,
 * give the manager a getter and a setter that look the node up again on each call, and bind the
 * result to the node's id. The lambdas outlive the factory call, so they capture the handle, not
 * the reference; with the node gone, the getter yields a neutral value and the setter does
 * nothing.
 */
#include "engine/tween/TweenTargets.h"

namespace engine {
namespace {

// Returns a reference into `v`, so callers can read or assign the component. 0 is x, 1 is y, and
// any other number, 2 or -1 alike, picks z.
float& Axis(Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

Tween TweenPosition(TweenManager& tweens, Node& node, Vec3 end, float duration) {
    Handle<Node> h(&node);
    return BindTween(tweens.To<Vec3>(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->position() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetPosition(v);
                         },
                         end, duration),
                     node.id());
}

Tween TweenPositionAxis(TweenManager& tweens, Node& node, int axis, float end, float duration) {
    Handle<Node> h(&node);
    return BindTween(tweens.To<float>(
                         [h, axis] {
                             Node* n = h.Get();
                             Vec3 p = n ? n->position() : Vec3{};
                             // The lambda's deduced return type is a plain float, so the component
                             // is copied out and no reference to the local `p` escapes.
                             return Axis(p, axis);
                         },
                         [h, axis](float v) {
                             if (Node* n = h.Get()) {
                                 // Reads the position anew at each step and replaces one
                                 // coordinate, so tweens of different axes can run side by side:
                                 // at (1, 2, 3) with axis 1 and v = 5 it writes (1, 5, 3).
                                 Vec3 p = n->position();
                                 Axis(p, axis) = v;
                                 n->SetPosition(p);
                             }
                         },
                         end, duration),
                     node.id());
}

Tween TweenLocalPosition(TweenManager& tweens, Node& node, Vec3 end, float duration) {
    Handle<Node> h(&node);
    return BindTween(tweens.To<Vec3>(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->localPosition() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalPosition(v);
                         },
                         end, duration),
                     node.id());
}

Tween TweenLocalAxis(TweenManager& tweens, Node& node, int axis, float end, float duration) {
    Handle<Node> h(&node);
    return BindTween(tweens.To<float>(
                         [h, axis] {
                             Node* n = h.Get();
                             Vec3 p = n ? n->localPosition() : Vec3{};
                             return Axis(p, axis);
                         },
                         [h, axis](float v) {
                             if (Node* n = h.Get()) {
                                 // Starts from the current local position, not one stored at
                                 // creation, so changes made meanwhile to the other two axes
                                 // survive this write.
                                 Vec3 p = n->localPosition();
                                 Axis(p, axis) = v;
                                 n->SetLocalPosition(p);
                             }
                         },
                         end, duration),
                     node.id());
}

Tween TweenScale(TweenManager& tweens, Node& node, Vec3 end, float duration) {
    Handle<Node> h(&node);
    return BindTween(tweens.To<Vec3>(
                         [h] {
                             Node* n = h.Get();
                             // The neutral scale is one; zero would stand for a collapsed node.
                             return n ? n->localScale() : Vec3{1, 1, 1};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalScale(v);
                         },
                         end, duration),
                     node.id());
}

Tween TweenScale(TweenManager& tweens, Node& node, float end, float duration) {
    // Only the end is uniform, as the start is still read per axis: a node at (1, 2, 1) tweened to
    // 2 grows in x and z while y stays put.
    return TweenScale(tweens, node, Vec3{end, end, end}, duration);
}

Tween TweenRotation(TweenManager& tweens, Node& node, Vec3 end, float duration, RotationMode mode) {
    Handle<Node> h(&node);
    // Goes through Rotate, not To, so that `mode` applies: under Shortest an axis at 350 bound for
    // 10 turns 20 degrees forward, not 340 back.
    return BindTween(tweens.Rotate(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->localEulerAngles() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalEulerAngles(v);
                         },
                         end, duration, mode),
                     node.id());
}

Tween PunchLocalPosition(TweenManager& tweens, Node& node, Vec3 punch, float duration, int vibrato,
                         float elasticity) {
    Handle<Node> h(&node);
    // `punch` is an offset from the start, not an end value: from y = 1 a punch of 2 swings
    // towards 3 and settles at 1. The setter writes all three coordinates, so a TweenLocalAxis
    // running on the same node competes with it.
    return BindTween(tweens.Punch(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->localPosition() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalPosition(v);
                         },
                         punch, duration, vibrato, elasticity),
                     node.id());
}

Tween PunchScale(TweenManager& tweens, Node& node, Vec3 punch, float duration, int vibrato,
                 float elasticity) {
    Handle<Node> h(&node);
    // The offset is added to the scale, not multiplied: 0.2 on an axis at 1 swings towards 1.2, on
    // an axis at 3 towards 3.2.
    return BindTween(tweens.Punch(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->localScale() : Vec3{1, 1, 1};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalScale(v);
                         },
                         punch, duration, vibrato, elasticity),
                     node.id());
}

Tween PunchRotation(TweenManager& tweens, Node& node, Vec3 punch, float duration, int vibrato,
                    float elasticity) {
    Handle<Node> h(&node);
    // Uses the plain Vec3 punch, so no RotationMode applies and the angles are offset as ordinary
    // numbers.
    return BindTween(tweens.Punch(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->localEulerAngles() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetLocalEulerAngles(v);
                         },
                         punch, duration, vibrato, elasticity),
                     node.id());
}

Tween TweenPath(TweenManager& tweens, Node& node, std::span<const Vec3> waypoints, float duration,
                PathOptions options) {
    Handle<Node> h(&node);
    // Waypoints must be world positions, since the getter's value, also in world space, may be put
    // in front of them.
    return BindTween(tweens.Path(
                         [h] {
                             Node* n = h.Get();
                             return n ? n->position() : Vec3{};
                         },
                         [h](Vec3 v) {
                             if (Node* n = h.Get()) n->SetPosition(v);
                         },
                         waypoints, duration, options),
                     node.id());
}

}  // namespace engine
