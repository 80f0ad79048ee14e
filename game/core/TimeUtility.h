// Shared, read-only waits for timed routines.
#pragma once

#include "engine/routine/Routine.h"

// Keeps ready-made waits of 0.1 to 1.5 seconds, plus one for the next physics step, so that
// routines can share constant objects.
struct TimeUtility {
    static inline const engine::Seconds _01saniye{0.1f};
    static inline const engine::Seconds _04saniye{0.4f};
    static inline const engine::Seconds _06saniye{0.6f};
    static inline const engine::Seconds _1saniye{1.0f};
    static inline const engine::Seconds _1bucukSaniye{1.5f};
    static inline const engine::NextPhysicsStep _bekleFixedStep{};
};
