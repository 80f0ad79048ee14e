// What the tween library's sources share (TweenStorage, TweenUpdate, TweenSequence,
// TweenValues, TweenControl): the smallest step an update takes, the cycle a playhead lies in,
// and the one evaluation of a plain value from a tween's clock, which the update's fast path and
// TweenManager::ApplyValue both use. Only the tween library includes this.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween_detail {

/// Steps shorter than this move nothing (a paused clock's rounding).
constexpr float kMinStep = 1e-6f;

/// The cycle a (pos, k) pair lies in: at the very end of a cycle k already counts it.
inline int Leg(float pos, int k, float duration) {
    return (pos >= duration && k > 0) ? k - 1 : k;
}

inline Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

/// A top-level tween of `group` playing forward after its start, with no callbacks and no
/// link: inside a cycle an update only moves its clock and writes its value.
inline bool RunsPlainly(const TweenCore& c, UpdateGroup group) {
    return c.alive && c.playing && c.locked && c.simple && c.started && c.playedOnce &&
           c.delayComplete && !c.backwards && c.parent == kNone && c.group == group;
}

/// The eased fraction of the current cycle (a yoyo's odd cycles run backwards).
inline float EasedFraction(const TweenCore& c) {
    const float d = c.duration;
    if (d <= 0) return c.k > 0 ? 1.0f : 0.0f;
    const int leg = Leg(c.pos, c.k, d);
    const float p = (c.loopType == LoopType::Yoyo && leg % 2 != 0) ? d - c.pos : c.pos;
    return EaseValue(c.ease, p, d, c.overshoot, c.period);
}

/// How many whole changes the cycles before this one added (incremental loops only).
inline float IncrementalCycles(const TweenCore& c) {
    return c.loopType == LoopType::Incremental ? static_cast<float>(Leg(c.pos, c.k, c.duration))
                                               : 0.0f;
}

/// Dimension `i` of a plain value: start + change per cycle done + change × eased fraction.
inline float PlainValue(const TweenCore& c, int i, float cycles, float eased) {
    return c.start[i] + c.change[i] * cycles + c.change[i] * eased;
}

}  // namespace engine::tween_detail
