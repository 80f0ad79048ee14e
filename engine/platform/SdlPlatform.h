// The desktop window and its event pump: SDL events become touches, the back key, pause and
// resume, and quit. InstallPlatform sets up every device-facing system for a run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/app/App.h"
#include "engine/math/Vector.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Input;

/// Owns the SDL window. Must be added to the App before the systems that use the window, so
/// that it is destroyed after them.
class SdlPlatform : public AppSystem {
  public:
    /// Opens a resizable, high-DPI window with the aspect of `options.width` × `height`,
    /// fitted to the display. window() is nullptr and error() says why when SDL refuses, or
    /// when SDL fell back on a video driver without a display ("offscreen", "dummy") that
    /// SDL_VIDEODRIVER did not ask for: a window nobody can see would run for ever.
    SdlPlatform(App& app, const AppOptions& options);
    ~SdlPlatform() override;

    SDL_Window* window() const { return window_; }
    /// Why there is no window; empty when there is one.
    const std::string& error() const { return error_; }
    /// Sends pointer and key events to `input`. The platform's Poll hook is registered when it
    /// is made, so make it before the Input system to have events reach the same frame.
    void Connect(Input& input);
    /// Handles one SDL event (the Poll hook calls this for each pending event).
    void Handle(const SDL_Event& e);
    /// Tells the App the refresh rate of the window's display (which paces its frames).
    void ReportRefreshRate();

  private:
    // Handle's parts, one per kind of event.
    void HandleWindow(const SDL_Event& e);
    void HandleMouse(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleKeyDown(const SDL_Event& e);
    void HandleKeyUp(const SDL_Event& e);
    Vec2 ToScreen(float windowX, float windowY) const;
    Vec2 FingerToScreen(float x, float y) const;
    /// Output pixels (y down) to the view's screen pixels (y up).
    Vec2 OutputToScreen(float x, float y, int outputHeight) const;
    int FingerSlot(std::int64_t finger, bool create);  // an SDL_FingerID

    App& app_;
    SDL_Window* window_ = nullptr;
    std::string error_;
    Input* input_ = nullptr;
    HookId hook_ = 0;
    bool videoStarted_ = false;
    bool mouseDown_ = false;
    // SDL finger ids mapped to small touch ids (the mouse keeps 0 for itself).
    struct Finger {
        std::int64_t sdl;  // SDL_FingerID
        int id;
    };
    Finger fingers_[10]{};
    int fingerCount_ = 0;
};

/// Adds the platform, render, input and audio systems for `options`: a window, its renderer
/// and an audio device; or, headless, no window and no device (a software renderer on a
/// surface of the options' size when a screenshot is asked for, else a renderer that draws
/// nothing). Also synthesises the standard sounds. Call once, before loading scenes. Returns
/// why no window could be opened when one was asked for (the systems are installed anyway,
/// drawing nothing); empty otherwise.
std::string InstallPlatform(App& app, const AppOptions& options);

}  // namespace engine
