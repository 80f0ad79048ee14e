// Ready-made tweens of common targets: a node's transform, a colour's alpha, any float
// property of an owner (fill amount, camera size). Each is bound to its node or owner: it is
// killed by TweenManager::Kill(node.id()) and dies, without writing, once that object is gone.
#pragma once

#include <span>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// Marks `t` as a tween of `owner` (for kill by target) and binds it to the owner's life.
inline Tween BindTween(Tween t, ObjectId owner) {
    return t.SetTarget(owner).SetLink(owner);
}

/// World position to `end` (z included) in `duration` seconds.
Tween TweenPosition(TweenManager& tweens, Node& node, Vec3 end, float duration);
/// One world coordinate: axis 0 = x, 1 = y.
Tween TweenPositionAxis(TweenManager& tweens, Node& node, int axis, float end, float duration);
Tween TweenLocalPosition(TweenManager& tweens, Node& node, Vec3 end, float duration);
/// One local coordinate: axis 0 = x, 1 = y, 2 = z.
Tween TweenLocalAxis(TweenManager& tweens, Node& node, int axis, float end, float duration);
Tween TweenScale(TweenManager& tweens, Node& node, Vec3 end, float duration);
/// The same scale on every axis.
Tween TweenScale(TweenManager& tweens, Node& node, float end, float duration);
/// Local Euler angles in degrees, the short way per axis unless `mode` says otherwise.
Tween TweenRotation(TweenManager& tweens, Node& node, Vec3 end, float duration,
                    RotationMode mode = RotationMode::Shortest);
Tween PunchLocalPosition(TweenManager& tweens, Node& node, Vec3 punch, float duration,
                         int vibrato = 10, float elasticity = 1);
Tween PunchScale(TweenManager& tweens, Node& node, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchRotation(TweenManager& tweens, Node& node, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// World position along `waypoints`; see TweenManager::Path.
Tween TweenPath(TweenManager& tweens, Node& node, std::span<const Vec3> waypoints, float duration,
                PathOptions options = {});

/// A float property of `owner` (a fill amount, a camera's size, a volume).
template <class G, class S>
Tween TweenFloat(TweenManager& tweens, ObjectId owner, G getter, S setter, float end,
                 float duration) {
    return BindTween(tweens.To<float>(std::move(getter), std::move(setter), end, duration), owner);
}

/// The alpha of a colour property of `owner`, the other channels left as they are at each step.
template <class G, class S>
Tween TweenAlpha(TweenManager& tweens, ObjectId owner, G getColor, S setColor, float end,
                 float duration) {
    auto getter = [getColor] { return static_cast<Color>(getColor()).a; };
    auto setter = [getColor, setColor](float a) {
        setColor(static_cast<Color>(getColor()).WithAlpha(a));
    };
    return TweenFloat(tweens, owner, std::move(getter), std::move(setter), end, duration);
}

/// A whole colour property of `owner`.
template <class G, class S>
Tween TweenColor(TweenManager& tweens, ObjectId owner, G getter, S setter, Color end,
                 float duration) {
    return BindTween(tweens.To<Color>(std::move(getter), std::move(setter), end, duration), owner);
}

}  // namespace engine
