// The ghost setting: whether the daily run shows a ghost of a recorded run. Stored in the
// key-value store under "ghostBool" (0 = off), on by default.
#pragma once

struct HayaletAyari {
    static constexpr const char* kKey = "ghostBool";
    static bool On();
    static void Set(bool on);
};
