// The reduced-motion setting: when on, camera shakes, the zoom pulse and full-screen flashes
// are left out. Stored in the key-value store under "reducedMotionBool" (1 = on), off by default.
#pragma once

struct ReducedMotion {
    static constexpr const char* kKey = "reducedMotionBool";
    /// True only when the stored value is exactly 1.
    static bool On();
    static void Set(bool on);
};
