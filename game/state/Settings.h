// The player's three settings (sound, vibration, dark mode) in the key-value store, the frame
// rate, the display language and vibrations.
#pragma once

#include <functional>

#include "engine/app/App.h"

namespace engine {
class KeyValueStore;
class Localization;
class Vibration;
}  // namespace engine

/// What the settings are kept in and act on; all must outlive the binding. Any may be null
/// (that part then does nothing).
struct SettingsDef {
    engine::KeyValueStore* store = nullptr;
    engine::Vibration* vibration = nullptr;
    engine::Localization* localization = nullptr;
    /// The frame-rate target INITSettings applies (see engine::AppOptions::targetFrameRate).
    int targetFrameRate = engine::AppOptions::kFollowDisplay;
};

/// Process-wide and static, like the settings themselves; main thread only. Before Init (or
/// after Shutdown) the reads give the defaults and the writes change memory only.
class Settings {
  public:
    static constexpr const char* kSoundsKey = "soundsBool";
    static constexpr const char* kTitresimKey = "titresimBool";
    static constexpr const char* kDarkModeKey = "darkModeBool";

    /// The first use: reads the three keys (missing: sound on, vibration on, dark mode off;
    /// on only when the stored value is exactly 1) and writes each back, so all three exist.
    static void Init(const SettingsDef& def);
    static void Shutdown();

    static bool SoundsBool() { return _soundsBool; }
    static bool TitresimBool() { return _titresimBool; }
    static bool DarkModeBool() { return _darkModeBool; }

    /// Frame-rate target (60 unless the build says otherwise); vertical sync is the render
    /// device's, which paces by the target instead.
    static void INITSettings();
    static void SoundsAyar(bool acikMi);
    /// Switching vibration on confirms with a 0.2 s vibration; switching it off gives none.
    static void TitresimAyar(bool acikMi);
    /// A constant pattern (amplitude 0.2, frequency 0.2) for `duration` seconds, when
    /// vibration is on.
    static void RunVibrate(float duration);
    static void DarkModeAyarSWITCH();
    /// The next display language, wrapping to the first; -1 (none selected) goes to the first.
    static void LocaleSelected();

  private:
    static void Store(const char* key, bool value);

    static inline bool _soundsBool = true;
    static inline bool _titresimBool = true;
    static inline bool _darkModeBool = false;
    static inline SettingsDef def_{};
};
