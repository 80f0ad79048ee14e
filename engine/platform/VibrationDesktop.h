// Desktop vibration: a rumble on the first SDL haptic device, else one log line per call.
#pragma once

#include "engine/platform/Vibration.h"

struct _SDL_Haptic;

namespace engine {

/// Opens the first haptic device lazily, on the first Play; SDL's haptic subsystem is
/// initialised and shut down by this object when nobody else had done it.
class VibrationDesktop final : public Vibration {
  public:
    VibrationDesktop() = default;
    ~VibrationDesktop() override;
    VibrationDesktop(const VibrationDesktop&) = delete;
    VibrationDesktop& operator=(const VibrationDesktop&) = delete;

    void Play(const VibrationPattern& pattern) override;
    /// True once a device answered a rumble.
    bool hasDevice() const { return haptic_ != nullptr; }

  private:
    void Open();

    _SDL_Haptic* haptic_ = nullptr;
    bool tried_ = false;
    bool noDeviceLogged_ = false;
    bool ownsSubsystem_ = false;
};

}  // namespace engine
