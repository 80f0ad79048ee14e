/*
 * Puts the game on SDL: a window is opened, SDL's events become calls on App and Input, and the
 * render, input and audio systems are built around it. A hook in the Poll stage empties SDL's
 * queue and sends each event to a handler by kind; positions are turned into view pixels with y
 * upwards before Input gets them. Mouse and fingers share one set of small touch ids, so the
 * finger table and the mouse-button flag are read together when an id is given out. Start-up
 * failures travel back as text, and a device that draws to no window takes the missing one's
 * place.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "engine/app/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {

static_assert(std::is_same_v<SDL_FingerID, std::int64_t>, "the header keeps finger ids as int64");

namespace {
/// SDL's video drivers that run without a display.
bool VideoDriverShows(std::string_view driver) {
    return driver != "offscreen" && driver != "dummy";
}

/// SDL_VIDEODRIVER (or its hint) names `driver`, alone or in a comma-separated list.
bool VideoDriverAsked(std::string_view driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint) return false;
    std::string_view list(hint);
    while (!list.empty()) {
        // For "x11,dummy" the first pass compares "x11" and cuts four characters; the second finds
        // no comma, so substr takes all of "dummy" and the loop ends after comparing it.
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.size() == driver.size() &&
            std::equal(name.begin(), name.end(), driver.begin(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}
}  // namespace

// Nothing is thrown: a failure is left in error_. The two early returns leave no window and no
// Poll hook, while a failed SDL_CreateWindow still installs the hook.
SdlPlatform::SdlPlatform(App& app, const AppOptions& options) : app_(app) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the trap on, Android's back button arrives as SDLK_AC_BACK, which IsBackKey accepts,
    // instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    // Set before the driver check, so that the destructor shuts the subsystems down even when that
    // check ends the constructor early.
    videoStarted_ = true;
    // SDL may fall back to a windowless driver by itself, and the game would then run unseen. That
    // is an error only when nobody asked for the driver by name.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && !VideoDriverShows(driver) && !VideoDriverAsked(driver)) {
        error_ = std::string("no display to open a window on (SDL chose its '") + driver +
                 "' video driver); run with --headless, or set SDL_VIDEODRIVER=" + driver +
                 " to run windowless";
        return;
    }
    // Fit the requested pixel size into the display, keeping its aspect.
    int w = std::max(1, options.width), h = std::max(1, options.height);
    SDL_Rect usable{0, 0, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The 1.0 keeps a small request from being enlarged; 0.92 leaves a margin in the usable
        // area. A 1080x1920 request on 1920x1040 gives 1.64 across and 0.498 down, so the smaller
        // wins and the window is 538x957.
        float scale = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                                0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
        h = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    }
    window_ = SDL_CreateWindow("Yörünge", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) error_ = std::string("no window: ") + SDL_GetError();
    ReportRefreshRate();
    // The hook holds `this`, so it must be removed before the object goes. Input may still be
    // unconnected when it runs, hence the null checks here and in Handle.
    hook_ = app_.AddHook(Stage::Poll, [this] {
        // Typed text (and the on-screen keyboard) only while a screen asks for it.
        if (input_ && window_ &&
            input_->textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
            if (input_->textInputWanted())
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    });
}

void SdlPlatform::ReportRefreshRate() {
    SDL_DisplayMode mode{};
    // Without a window the first display is asked. SDL returns a negative index on failure, which
    // the max below turns into display 0 as well.
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0)
        app_.SetDisplayRefreshRate(mode.refresh_rate);
}

// Reverse order of creation: first the hook that points here, then the window, and the video
// subsystem it depends on last.
SdlPlatform::~SdlPlatform() {
    app_.RemoveHook(hook_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::Connect(Input& input) {
    input_ = &input;
}

// Mouse positions come in window units, which on a high-DPI display are larger than pixels: in a
// window 800 wide with 1600 pixels, x = 100 becomes 200. The max calls keep a zero size from
// dividing.
Vec2 SdlPlatform::ToScreen(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetWindowSizeInPixels(window_, &dw, &dh);
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return OutputToScreen(x * sx, y * sy, dh);
}

// SDL gives finger positions as fractions of the window from 0 to 1, so they are multiplied by the
// pixel size directly: 0.5 of 1600 is 800.
Vec2 SdlPlatform::FingerToScreen(float x, float y) const {
    int dw = 1, dh = 1;
    SDL_GetWindowSizeInPixels(window_, &dw, &dh);
    return OutputToScreen(x * static_cast<float>(dw), y * static_cast<float>(dh), dh);
}

Vec2 SdlPlatform::OutputToScreen(float x, float y, int outputHeight) const {
    // Touches are measured in the view, which may be a column of a wider output.
    PixelRect view{0, 0, 0, outputHeight};
    if (const RenderSystem* render = app_.GetSystem<RenderSystem>()) view = render->viewArea();
    // SDL counts y down from the top, the game up from the view's bottom. With a view at x = 500,
    // y = 0 and 900 high, the output point (700, 100) becomes (200, 800).
    return {x - static_cast<float>(view.x), static_cast<float>(view.y + view.height) - y};
}

// With `create` it returns the finger's id, assigning one if needed; without, it returns the id
// and frees the slot in the same call. The result is -1 for an unknown finger being released, or
// when ten are already held.
int SdlPlatform::FingerSlot(std::int64_t finger, bool create) {
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[i].sdl == finger) {
            int id = fingers_[i].id;
            if (!create) {
                // The last entry fills the gap, so the table stays packed but not in order. The id
                // was copied out first because this overwrites it.
                fingers_[i] = fingers_[--fingerCount_];
            }
            return id;
        }
    if (!create || fingerCount_ == 10) return -1;
    // The lowest id not in use; 0 is the mouse's while its button is down.
    for (int id = 0;; ++id) {
        // With the mouse held and fingers on 1 and 3, ids 0 and 1 are passed over and 2 is
        // returned. At most nine fingers and the mouse are in use here, so the search ends by id
        // 10.
        bool used = mouseDown_ && id == 0;
        for (int i = 0; i < fingerCount_; ++i) used |= fingers_[i].id == id;
        if (!used) {
            fingers_[fingerCount_++] = {finger, id};
            return id;
        }
    }
}

void SdlPlatform::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            app_.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            app_.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            app_.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            // Mouse, text and key events are dropped until Connect; their handlers use input_
            // without checking it.
            if (input_) HandleMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            break;
        case SDL_TEXTINPUT:
            if (input_) input_->TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (input_) HandleKeyDown(e);
            break;
        case SDL_KEYUP:
            if (input_) HandleKeyUp(e);
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising can bring a focus loss too, so App may be told the same state twice in a
            // row.
            app_.SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app_.SetApplicationPaused(false);
            break;
        // SIZE_CHANGED also comes when the program or the system changes the size, where RESIZED
        // would miss some cases.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The view, the cameras and the canvases follow before this frame's steps.
            if (RenderSystem* render = app_.GetSystem<RenderSystem>()) render->OutputResized();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // A window moved to a 120 Hz display runs at 120 frames a second there.
            ReportRefreshRate();
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleMouse(const SDL_Event& e) {
    // The mouse is touch 0; the mouse events SDL makes up for touches come as fingers too.
    if (e.type == SDL_MOUSEMOTION) {
        // Motion counts only as a drag: with no button down there is no touch to move.
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
            input_->PointerMove(
                0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        input_->PointerDown(0, at);
    } else if (mouseDown_) {
        // A release whose press was not seen here is ignored. Clearing the flag also gives id 0
        // back to FingerSlot.
        mouseDown_ = false;
        input_->PointerUp(0, at);
    }
}

void SdlPlatform::HandleFinger(const SDL_Event& e) {
    const Vec2 at = FingerToScreen(e.tfinger.x, e.tfinger.y);
    if (e.type == SDL_FINGERMOTION) {
        // The table is searched directly because FingerSlot would either add the finger or free
        // its slot; a moving finger without a slot is ignored.
        for (int i = 0; input_ && i < fingerCount_; ++i)
            if (fingers_[i].sdl == e.tfinger.fingerId) input_->PointerMove(fingers_[i].id, at);
        return;
    }
    // A finger takes its slot on the way down and gives it back on the way up, input or not.
    const bool down = e.type == SDL_FINGERDOWN;
    // `down` doubles as the create flag, so a lift frees the slot. An eleventh finger gets -1 on
    // both its press and its lift, and Input hears of neither.
    const int id = FingerSlot(e.tfinger.fingerId, down);
    if (!input_ || id < 0) return;
    if (down)
        input_->PointerDown(id, at);
    else
        input_->PointerUp(id, at);
}

namespace {
bool IsBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}
}  // namespace

void SdlPlatform::HandleKeyDown(const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    // While a screen takes text, Backspace repeats and Space types instead of tapping.
    if (input_->textInputWanted() && key == SDLK_BACKSPACE) {
        input_->TextBackspace();
        return;
    }
    // Back, submit and Space act once per press, however long the key is held. Only the Backspace
    // branch above lets repeats through.
    if (e.key.repeat) return;
    if (IsBackKey(key))
        input_->BackKeyDown();
    else if (input_->textInputWanted() && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
        input_->TextSubmit();
    else if (key == SDLK_SPACE && !input_->textInputWanted())
        input_->SpaceDown();
}

// Unlike the press, the release does not ask whether text is wanted: a Space held while a text
// screen opens is still let go. SpaceUp can therefore arrive without a SpaceDown.
void SdlPlatform::HandleKeyUp(const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    if (IsBackKey(key))
        input_->BackKeyUp();
    else if (key == SDLK_SPACE)
        input_->SpaceUp();
}

// Returns an empty string on success, else the reason. The render, input and audio systems are
// added either way, so the caller gets an assembled App even with an error.
std::string InstallPlatform(App& app, const AppOptions& options) {
    RenderSystemDef renderDef{.screenshotPath = options.screenshot,
                              .drawOnlyScreenshot = options.headless};
    PixelSize size{std::max(1, options.width), std::max(1, options.height)};
    SdlPlatform* platform = nullptr;
    std::unique_ptr<RenderDevice> device;
    std::string error;
    if (!options.headless) {
        platform = &app.AddSystem(std::make_unique<SdlPlatform>(app, options));
        error = platform->error();
        if (platform->window()) {
            // A window exists only if the constructor set no error, so the message below
            // overwrites nothing.
            device = SdlRenderDevice::ForWindow(*platform->window(), options.renderer);
            if (!device) error = "no renderer for the window";
        }
    } else if (!options.screenshot.empty()) {
        // Without a window, pixels are needed only for a screenshot, and a software renderer draws
        // them.
        device = SdlRenderDevice::Software(size);
    }
    // Covers a headless run without a screenshot as well as each failure to get a device above.
    if (!device) device = std::make_unique<HeadlessRenderDevice>(size);
    app.AddSystem(std::make_unique<RenderSystem>(app, std::move(device), renderDef));
    auto input = std::make_unique<Input>(app);
    // Connect keeps the object's address; moving the unique_ptr into App does not move the object,
    // so the pointer stays good.
    if (platform) platform->Connect(*input);
    // The platform's pump was hooked first, so its events reach this frame's touches.
    app.AddSystem(std::move(input));
    // A start that is about to be refused opens no audio device either.
    auto& audio = app.AddSystem(std::make_unique<AudioSystem>(
        AudioSystemDef{.device = !options.headless && error.empty()}));
    AddStandardSounds(audio);
    return error;
}

}  // namespace engine
