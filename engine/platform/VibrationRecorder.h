// A Vibration that only remembers what it was asked to play, for tests.
#pragma once

#include <vector>

#include "engine/platform/Vibration.h"

namespace engine {

/// Keeps every pattern in call order.
class VibrationRecorder final : public Vibration {
  public:
    void Play(const VibrationPattern& pattern) override { played.push_back(pattern); }
    std::vector<VibrationPattern> played;
};

}  // namespace engine
