// The App's clocks.
#pragma once

#include <cstdint>

namespace engine {

/// Read through App::time(). Seconds throughout.
struct Time {
    /// Scaled frame delta: min(unscaled delta, maximumDeltaTime) × timeScale.
    float deltaTime = 0;
    /// Real frame delta (the fixed frame delta when headless).
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    /// Sum of scaled deltas.
    double time = 0;
    /// Sum of unscaled deltas.
    double unscaledTime = 0;
    /// Real time since the App started; advances by the fixed delta when headless.
    double realtimeSinceStartup = 0;
    /// Frames begun so far; the first frame is 1.
    std::uint64_t frameCount = 0;
    /// Physics steps run so far.
    std::uint64_t fixedStepCount = 0;
    /// True while the physics steps of a frame run.
    bool inFixedStep = false;
    /// Scaled time at the start of the current physics step.
    double fixedTime = 0;

    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace engine
