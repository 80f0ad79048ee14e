// Values: reading a tween's start, its change, the tables of paths and punches made at its
// start, and writing its value from its clock.
#include <algorithm>
#include <cmath>

#include "engine/tween/TweenInternal.h"

namespace engine {

using tween_detail::EasedFraction;
using tween_detail::IncrementalCycles;
using tween_detail::Kind;
using tween_detail::PlainValue;
using tween_detail::ToVec3;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

// With neither an owned value nor a getter, start keeps what it already holds.
void TweenManager::ReadStart(Core& c) {
    if (c.ownsValue)
        std::copy(c.x->own, c.x->own + 4, c.start);
    else if (c.x->getter)
        c.x->getter(c.start);
}

void TweenManager::RecomputeChange(Core& c) {
    for (int i = 0; i < 4; ++i) {
        float diff = c.x->end[i] - c.start[i];
        // Brings the difference into -180 to 180: from 10 to 350 degrees is 340, which becomes
        // -20.
        if (c.x->isRotation && c.x->rotation == RotationMode::Shortest)
            diff = std::remainder(diff, 360.0f);
        c.change[i] = diff;
    }
}

namespace {

// Needs at least one point. The parameter counts segments evenly, not by length; ApplyValue
// corrects for that.
Vec3 CurvePoint(const std::vector<Vec3>& pts, PathType type, float u) {
    const std::size_t n = pts.size();
    if (n == 1 || u <= 0) return pts.front();
    if (u >= 1) return pts.back();
    const int segs = static_cast<int>(n) - 1;
    float f = u * static_cast<float>(segs);
    // With 4 points and u = 0.5, f is 1.5, so i = 1 and t = 0.5, halfway from the second point to
    // the third. The minimum catches rounding that would push f up to the last point.
    int i = std::min(static_cast<int>(f), segs - 1);
    float t = f - static_cast<float>(i);
    const Vec3& b = pts[i];
    const Vec3& c = pts[i + 1];
    if (type == PathType::Linear) return b + (c - b) * t;
    // Open path: before the first point stands the second; after the last, the last point
    // mirrored past its neighbour.
    Vec3 a = i == 0 ? pts[1] : pts[i - 1];
    Vec3 d = i + 2 < static_cast<int>(n) ? pts[i + 2] : pts[n - 1] + (pts[n - 1] - pts[n - 2]);
    float t2 = t * t, t3 = t2 * t;
    // A Catmull-Rom cubic: it gives b at t = 0 and c at t = 1, while a and d shape only the
    // tangents.
    return ((-a + b * 3 - c * 3 + d) * t3 + (a * 2 - b * 5 + c * 4 - d) * t2 + (-a + c) * t +
            b * 2) *
           0.5f;
}

}  // namespace

// Must run once per tween, before its first value is written; callers test started, because a
// second run would add the start to a relative end again.
void TweenManager::Startup(Core& c) {
    c.started = true;
    if (c.kind == Kind::Sequence) return;
    if (!c.x->startSet) ReadStart(c);
    // A start of 3 and a relative end of 2 give an end of 5. This comes before RecomputeChange so
    // that the change is 2.
    if (c.x->relative && c.valueKind != ValueKind::Punch && c.valueKind != ValueKind::Path)
        for (int i = 0; i < 4; ++i) c.x->end[i] += c.start[i];
    RecomputeChange(c);
    const Vec3 start = ToVec3(c.start);
    if (c.valueKind == ValueKind::Path) {
        c.x->points.clear();
        // The path begins at the current value unless the first waypoint is already there; a
        // doubled point would add a segment of no length.
        if (c.x->waypoints.empty() || Vec3::Distance(c.x->waypoints.front(), start) > 1e-5f)
            c.x->points.push_back(start);
        c.x->points.insert(c.x->points.end(), c.x->waypoints.begin(), c.x->waypoints.end());
        // 3 points at resolution 10 give 30 samples and 31 lengths, the first being 0.
        const std::size_t samples = c.x->points.size() * static_cast<std::size_t>(c.x->resolution);
        c.x->lengths.assign(samples + 1, 0.0f);
        Vec3 prev = CurvePoint(c.x->points, c.x->pathType, 0);
        for (std::size_t j = 1; j <= samples; ++j) {
            Vec3 p = CurvePoint(c.x->points, c.x->pathType,
                                static_cast<float>(j) / static_cast<float>(samples));
            // Running total of the straight distances between samples, so lengths never decrease
            // and can be searched by bisection.
            c.x->lengths[j] = c.x->lengths[j - 1] + Vec3::Distance(prev, p);
            prev = p;
        }
        c.x->pathLength = c.x->lengths.back();
    } else if (c.valueKind == ValueKind::Punch) {
        const Vec3 punch = ToVec3(c.x->end);
        const float strength = punch.Length();
        // A zero punch has no direction, and dividing by its length would give NaN.
        const Vec3 dir = strength > 0 ? punch / strength : Vec3{};
        // A vibrato of 10 over 0.5 seconds makes 5 swings. Two is the least: one out and one back
        // to the start.
        const int n = std::max(2, static_cast<int>(static_cast<float>(c.x->vibrato) * c.duration));
        const float nf = static_cast<float>(n);
        c.x->segmentEnds.resize(n);
        c.x->segmentTargets.resize(n);
        float t = 0;
        for (int i = 0; i < n; ++i) {
            // Swings grow longer in proportion to their number: 4 over 1 second take 0.1, 0.2, 0.3
            // and 0.4.
            t += 2 * c.duration * static_cast<float>(i + 1) / (nf * (nf + 1));
            // The last end is set exactly, since the sum may miss the duration by rounding.
            c.x->segmentEnds[i] = i == n - 1 ? c.duration : t;
            // With strength 8 and 4 swings, fade runs 8, 6, 4, 2. Odd swings go to the far side,
            // scaled by elasticity, and the last returns to the start.
            const float fade = strength * (1 - static_cast<float>(i) / nf);
            if (i == 0)
                c.x->segmentTargets[i] = start + punch;
            else if (i == n - 1)
                c.x->segmentTargets[i] = start;
            else if (i % 2 != 0)
                c.x->segmentTargets[i] = start - dir * (fade * c.x->elasticity);
            else
                c.x->segmentTargets[i] = start + dir * fade;
        }
    }
}

void TweenManager::ApplyValue(Core& c) {
    const float e = EasedFraction(c);
    float out[4] = {};
    switch (c.valueKind) {
        case ValueKind::Float:
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Color:
        case ValueKind::Int: {
            const float cycles = IncrementalCycles(c);
            for (int i = 0; i < c.dims; ++i) out[i] = PlainValue(c, i, cycles, e);
            // Under the default rounding mode halves go to the even neighbour, so 2.5 becomes 2.
            if (c.valueKind == ValueKind::Int) out[0] = std::nearbyint(out[0]);
            break;
        }
        case ValueKind::Path: {
            // An ease that overshoots stops at the ends of the path.
            float u = std::clamp(e, 0.0f, 1.0f);
            if (c.x->pathLength > 0 && u > 0 && u < 1) {
                const float target = u * c.x->pathLength;
                // Turns a share of the length into a curve parameter, for even speed. With lengths
                // 0, 1, 4 and u = 0.625 the target is 2.5, so j = 1, frac = 0.5 and u becomes
                // 0.75. Since lengths[0] is 0 and the target is above it, subtracting 1 cannot go
                // below the first entry.
                auto it = std::upper_bound(c.x->lengths.begin(), c.x->lengths.end(), target);
                const std::size_t samples = c.x->lengths.size() - 1;
                std::size_t j = std::min<std::size_t>(
                    static_cast<std::size_t>(it - c.x->lengths.begin()) - 1, samples - 1);
                const float seg = c.x->lengths[j + 1] - c.x->lengths[j];
                const float frac = seg > 0 ? (target - c.x->lengths[j]) / seg : 0;
                u = (static_cast<float>(j) + frac) / static_cast<float>(samples);
            }
            Vec3 p = CurvePoint(c.x->points, c.x->pathType, u);
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
        case ValueKind::Punch: {
            const float t = std::clamp(e * c.duration, 0.0f, c.duration);
            std::size_t i = 0;
            while (i + 1 < c.x->segmentEnds.size() && t > c.x->segmentEnds[i]) ++i;
            const float segStart = i == 0 ? 0 : c.x->segmentEnds[i - 1];
            const float segLen = c.x->segmentEnds[i] - segStart;
            const float f = segLen > 0 ? std::clamp((t - segStart) / segLen, 0.0f, 1.0f) : 1;
            // Quadratic ease-out: halfway through a swing, three quarters of the distance is
            // covered.
            const float q = -f * (f - 2);
            const Vec3 from = i == 0 ? ToVec3(c.start) : c.x->segmentTargets[i - 1];
            const Vec3 p = from + (c.x->segmentTargets[i] - from) * q;
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
    }
    // The fast path in Update skips this store, which is why it leaves tweens that own their value
    // to this method.
    if (c.ownsValue) std::copy(out, out + 4, c.x->own);
    if (c.setter) c.setter(out);
}

}  // namespace engine
