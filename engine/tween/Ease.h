// Easing curves: how a tween's progress through one cycle maps to its share of the change.
#pragma once

#include <cstdint>

namespace engine {

/// The curves designers pick a tween's feel from. Back eases overshoot (below 0 or above 1);
/// the flash family zig-zags between start and end.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Number of Ease values, for tables.
constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

/// Overshoot of the back eases when none is given.
constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress at `time` seconds into a cycle of `duration` seconds (time in 0..duration).
/// `overshoot` is the back eases' overshoot or the flash eases' number of flashes (truncated);
/// `period` (-1..1) fades (> 0) or grows (< 0) the flashes. A zero duration answers 1.
float EaseValue(Ease ease, float time, float duration, float overshoot = kDefaultOvershoot,
                float period = 0);

/// The ease's name as written in code ("OutBack"), for messages and test names.
const char* EaseName(Ease ease);

}  // namespace engine
