/*
 * Sorts the keys once, so Evaluate can find its segment by binary search and blend the two keys
 * around it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t strictly between the first and last times, so next has a key
    // before it and is not end().
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float v, const CurveKey& k) { return v < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (t - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time but s runs from 0 to 1, hence the factor dt. Linear() at 0.5
    // gives 0.125 + 0.5 - 0.125 = 0.5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
