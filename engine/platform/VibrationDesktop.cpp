/*
 * Plays a vibration as an SDL rumble on the first haptic device. The first Play runs Open; its
 * outcome stays in haptic_, which later calls reuse and the destructor closes before it shuts down
 * the subsystem. Without a device, or when a rumble fails, Play falls through to a log line.
 */
#include "engine/platform/VibrationDesktop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"

namespace engine {

VibrationDesktop::~VibrationDesktop() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void VibrationDesktop::Open() {
    // Set before the steps that can fail, so a failed Open is not repeated on later calls.
    tried_ = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        ownsSubsystem_ = true;
    }
    if (SDL_NumHaptics() <= 0) return;
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (!h) return;
    if (SDL_HapticRumbleInit(h) != 0) {
        SDL_HapticClose(h);
        return;
    }
    haptic_ = h;
}

void VibrationDesktop::Play(const VibrationPattern& pattern) {
    if (!tried_) Open();
    const float seconds = std::max(0.0f, pattern.durationSeconds);
    if (haptic_) {
        const float strength = std::clamp(pattern.amplitude, 0.0f, 1.0f);
        const auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
        if (SDL_HapticRumblePlay(haptic_, strength, ms) == 0) return;
    }
    // Without a haptic device the buzz is only noted, once, so that the log stays readable.
    if (!noDeviceLogged_) {
        noDeviceLogged_ = true;
        Log("vibration: no haptic device; buzzes (first ", seconds, " s) are not felt");
    }
}

}  // namespace engine
