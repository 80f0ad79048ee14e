// Haptic feedback: the interface game code calls, independent of the device behind it.
#pragma once

namespace engine {

/// A constant vibration. amplitude and frequency are 0..1 of the device's range.
struct VibrationPattern {
    float durationSeconds = 0.1f;
    float amplitude = 0.2f;
    float frequency = 0.2f;
};

/// Plays vibrations; main thread only. Implementations ignore devices that cannot vibrate.
class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void Play(const VibrationPattern& pattern) = 0;
};

}  // namespace engine
