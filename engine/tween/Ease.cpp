/*
 * Turns elapsed time into an eased progress factor, normally running from 0 to 1. EaseValue
 * divides time by duration and evaluates the chosen curve, except for the flash eases, which
 * FlashValue works out from the undivided time. Nothing is stored between calls, and time is not
 * clamped, so keeping it within the duration is up to the caller.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

float InOutQuadOf(float x) {
    float y = x * 2;
    if (y < 1) return 0.5f * y * y;
    return -0.5f * ((y - 1) * (y - 3) - 1);
}

// One flash step's shape, then the weighting that fades or grows the flashes.
float FlashValue(Ease ease, float time, float duration, float overshoot, float period) {
    int s = static_cast<int>(overshoot);
    if (s < 1) s = 1;
    float step = duration / static_cast<float>(s);
    int n = static_cast<int>(std::ceil(time / duration * static_cast<float>(s)));
    float local = time - step * static_cast<float>(n - 1);
    float dir = (n % 2 != 0) ? 1.0f : -1.0f;
    if (dir < 0) local -= step;
    float r = local * dir / step;
    switch (ease) {
        case Ease::InFlash:
            r = r * r;
            break;
        case Ease::OutFlash:
            r = -r * (r - 2);
            break;
        case Ease::InOutFlash:
            r = InOutQuadOf(r);
            break;
        default:
            break;
    }
    bool sOdd = s % 2 != 0;
    // Pairs neighbouring steps under one weight: 4 steps give m = 2, 2, 4, 4, and 3 steps give 1,
    // 3, 3.
    int m = n + (((dir > 0 && !sOdd) || (dir < 0 && sOdd)) ? 1 : 0);
    float e = r, f = 0;
    float sf = static_cast<float>(s), mf = static_cast<float>(m);
    // A positive period fades the flashes (weights 0.5, then 0, for 4 steps), a negative one grows
    // them (0.5, then 1). Its size blends between the plain and the weighted shape. For odd counts
    // f lifts the value, and the cap below holds it at 1.
    if (period > 0) {
        e = r * (sf - mf) / sf;
        f = (sOdd ? 1.0f : 0.0f) * mf / sf;
    } else if (period < 0) {
        e = r * mf / sf;
    }
    return std::min(1.0f, r + (e - r) * std::fabs(period) + f);
}

}  // namespace

float EaseValue(Ease ease, float time, float duration, float overshoot, float period) {
    // An empty duration counts as finished, which also avoids dividing by zero.
    if (duration <= 0) return 1;
    float x = time / duration;
    switch (ease) {
        case Ease::Linear:
            return x;
        case Ease::InSine:
            return 1 - std::cos(x * kHalfPi);
        case Ease::OutSine:
            return std::sin(x * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * x) - 1);
        case Ease::InQuad:
            return x * x;
        case Ease::OutQuad:
            return -x * (x - 2);
        case Ease::InOutQuad:
            return InOutQuadOf(x);
        case Ease::InCubic:
            return x * x * x;
        case Ease::OutCubic: {
            float u = x - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            float y = x * 2;
            if (y < 1) return 0.5f * y * y * y;
            y -= 2;
            return 0.5f * (y * y * y + 2);
        }
        case Ease::InExpo:
            // The power alone would give about 0.001 at the start, so the end point is pinned
            // exactly.
            return x == 0 ? 0 : std::exp2(10 * (x - 1));
        case Ease::OutExpo:
            return x == 1 ? 1 : 1 - std::exp2(-10 * x);
        case Ease::InOutExpo: {
            if (x == 0) return 0;
            if (x == 1) return 1;
            float y = x * 2;
            if (y < 1) return 0.5f * std::exp2(10 * (y - 1));
            return 0.5f * (2 - std::exp2(-10 * (y - 1)));
        }
        case Ease::InCirc:
            // The floor at 0 keeps an x slightly past 1 from making the root NaN.
            return 1 - std::sqrt(std::max(0.0f, 1 - x * x));
        case Ease::OutCirc: {
            float u = x - 1;
            return std::sqrt(std::max(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            float y = x * 2;
            if (y < 1) return -0.5f * (std::sqrt(std::max(0.0f, 1 - y * y)) - 1);
            float u = y - 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
        }
        case Ease::InBack:
            // Dips below 0 first: with overshoot 2, x = 0.5 gives -0.125. OutBack mirrors this and
            // passes 1.
            return x * x * ((overshoot + 1) * x - overshoot);
        case Ease::OutBack: {
            float u = x - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            float y = x * 2;
            if (y < 1) return 0.5f * (y * y * ((s + 1) * y - s));
            float u = y - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashValue(ease, time, duration, overshoot, period);
    }
    return x;
}

// Indexed by enumerator value, so the names must keep the order of Ease; a value outside the table
// gives "?".
const char* EaseName(Ease ease) {
    static const char* const names[kEaseCount] = {
        "Linear",    "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InExpo",    "OutExpo",
        "InOutExpo", "InCirc",  "OutCirc",  "InOutCirc",  "InBack",    "OutBack",
        "InOutBack", "Flash",   "InFlash",  "OutFlash",   "InOutFlash"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "?";
}

}  // namespace engine
