// The application: clocks, the frame in its fixed order, systems, scenes and routines.
//
// One frame, in order:
//   1. Poll         platform events (touches, back key, pause/resume, window size)
//   2. physics      per 0.02 s of accumulated scaled time: FixedHooks (components' FixedUpdate,
//                   then hooks), FixedTweens, PhysicsStep (Box2D step and its reports), then
//                   routines waiting for the physics step. Time scale 0 runs no steps.
//   3. Start        first-frame calls of components enabled since the last frame
//   4. FrameHooks   components' Update (start order), then hooks (the game's dispatcher)
//   5. routines     waiting for the next frame, for time or a condition; then FrameTweens
//   6. Dispatch     actions queued from other threads
//   7. Render       (skipped headless unless a system draws offscreen)
//   8. EndOfFrame   hooks, deferred destruction, scene activation and unloading
// Then, windowed, the pace: with a display that reports its refresh rate the present waits for
// the display (vsync); otherwise, or at a set rate, one sleep to the next deadline on a grid of
// whole intervals (nothing spins). Headless frames are not paced and keep a fixed delta. The
// physics step stays 0.02 s at every rate; interpolating bodies are drawn between steps.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/Time.h"
#include "engine/core/Assert.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Which SDL renderer a window gets. Auto: SDL's accelerated one, unless its GL is a CPU
/// rasteriser (or there is no GL), where SDL's software renderer draws the same frames for a
/// fraction of the CPU; SDL_RENDER_DRIVER, when set, is followed as SDL follows it.
enum class RendererRequest : std::uint8_t { Auto, Gl, Software };

/// What the command line (or a test) asks of the App. Flags that only the executable acts on
/// (the bot, the exit reports, the first scene) live with the executable, not here.
struct AppOptions {
    bool headless = false;
    /// Quit after this many frames; negative runs until Quit().
    std::int64_t frames = -1;
    /// The global generator's seed; without seedGiven the App replaces it with one from the
    /// clock, so every unseeded App draws differently.
    std::uint64_t seed = 0;
    bool seedGiven = false;
    /// The screen in pixels (portrait by default).
    int width = 450;
    int height = 800;
    bool sizeGiven = false;
    /// Empty: the platform's per-user folder.
    std::string dataDir{};
    /// Empty: no screenshot; otherwise the last frame is saved there as PNG.
    std::string screenshot{};
    /// The frame delta when headless, in seconds.
    float fixedFrameDelta = 1.0f / 60.0f;
    /// The frame rate when windowed: kFollowDisplay (the display's refresh rate, presented in
    /// step with it where the renderer offers vsync), a number of frames a second (paced by
    /// sleeping), or 0: as fast as the frames go.
    int targetFrameRate = kFollowDisplay;
    static constexpr int kFollowDisplay = -1;
    /// The window's renderer (see RendererRequest); headless runs ignore it.
    RendererRequest renderer = RendererRequest::Auto;
};

enum class Stage {
    Poll,
    FixedHooks,
    FixedTweens,
    PhysicsStep,
    FrameHooks,
    FrameTweens,
    Dispatch,
    Render,
    EndOfFrame
};

using HookId = std::uint32_t;

/// Base of the engine's subsystems that the App owns (tweens, physics, render, input, audio).
class AppSystem {
  public:
    virtual ~AppSystem() = default;
    /// The application went to the background (true) or came back (false); called before the
    /// components hear of it, in the order the systems were added.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// Fails (engine/core/Assert.h) on a broken invariant of the system's own; called by
    /// App::CheckEndOfFrame once the frame's work is done.
    virtual void CheckEndOfFrame() const {}
};

/// Main thread only. Exactly one App is current at a time (tests make one per case).
class App {
  public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static App* TryCurrent() { return current_; }

    const AppOptions& options() const { return options_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    /// The frame rate when windowed (see AppOptions::targetFrameRate).
    void SetTargetFrameRate(int fps) { options_.targetFrameRate = fps; }

    /// The display's refresh rate in Hz, reported by the platform (60 until it does; a report
    /// of 0 or less, a display that does not say, keeps 60).
    void SetDisplayRefreshRate(double hz) {
        displayRateKnown_ = hz > 0;
        displayRefreshRate_ = displayRateKnown_ ? hz : 60.0;
    }
    double displayRefreshRate() const { return displayRefreshRate_; }
    /// The frames a second the loop is paced to; 0: unpaced (headless, or uncapped).
    double pacedFrameRate() const;
    /// Seconds the last whole frame worked, from its start to the wait for the next one (its
    /// scene activation included); 0 before the first frame ends.
    double lastFrameWorkSeconds() const { return lastFrameWork_; }
    /// Whether the renderer should present in step with the display: the frame rate follows
    /// a display that reports its refresh rate, and vsync has not been found to return at
    /// once. (A display that does not say, such as a virtual one, has no refresh to wait for:
    /// SDL would only imitate one with a millisecond timer, less evenly than the loop's sleep.)
    bool wantsVsync() const;
    /// The renderer reports whether its present now waits for the display. While it does, the
    /// loop does not sleep, so the display alone sets the pace.
    void SetPresentWaitsForVsync(bool waits);
    bool presentWaitsForVsync() const { return presentWaitsForVsync_; }

    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    Lifecycle& lifecycle() { return lifecycle_; }

    /// Registers `fn` to run at `stage` every frame (or step), after earlier hooks of that stage.
    HookId AddHook(Stage stage, std::function<void()> fn);
    void RemoveHook(HookId id);

    /// Adds the App's one system of type T; a second of the same type is a contract failure.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        YORUNGE_ASSERT(system, "AddSystem of a null system: pass std::make_unique<T>(...)");
        YORUNGE_ASSERT(!systems_.contains(std::type_index(typeid(T))), "AddSystem: the App has a ",
                       typeid(T).name(),
                       " already; Install each system once per App and "
                       "reach it with GetSystem<T>()");
        T& ref = *system;
        systemOrder_.push_back(std::type_index(typeid(T)));
        systems_[std::type_index(typeid(T))] = std::move(system);
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// The checks a Debug build makes after each frame: no routine outlives the component that
    /// owns it, and no tween outlives the object it writes without being bound to it. A broken
    /// one stops the process with the culprit named (engine/core/Assert.h).
    void CheckEndOfFrame();

    /// Runs frames until Quit() or the frame limit; returns the exit code.
    int Run();
    /// One frame in the documented order.
    void RunFrame();
    /// Asks the loop to stop after the current frame; components get OnApplicationQuit once.
    /// Run() returns `exitCode` (the first nonzero one asked for).
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }

    /// The platform reports the application going to the background (true) or back (false);
    /// repeated reports of the same state are ignored.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    /// Wall-clock seconds since the App was made (for summaries, never for game logic).
    double wallSeconds() const;

  private:
    void RunPhysicsSteps();
    void RunHooks(Stage stage);
    void Pace(std::chrono::steady_clock::time_point frameStart);

    static App* current_;
    App* previous_ = nullptr;
    AppOptions options_;
    Time time_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool quitBroadcast_ = false;
    bool paused_ = false;
    std::chrono::steady_clock::time_point startWall_;
    std::chrono::steady_clock::time_point lastFrameWall_;
    double lastFrameWork_ = 0;
    bool firstFrame_ = true;
    bool inFrame_ = false;
    // Pacing: the display's rate, the next frame's deadline on a grid of whole intervals, and
    // whether the present waits for the display (and how many frames in a row it did not).
    double displayRefreshRate_ = 60.0;
    bool displayRateKnown_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    bool presentWaitsForVsync_ = false;
    bool vsyncReturnsAtOnce_ = false;
    int quickPresents_ = 0;

    // Destroyed in reverse: scenes (component teardown) before routines and systems.
    std::unordered_map<std::type_index, std::unique_ptr<AppSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    RoutineScheduler routines_;
    MainThreadDispatcher dispatcher_;
    Lifecycle lifecycle_;
    struct Hook {
        HookId id;
        Stage stage;
        std::function<void()> fn;
    };
    std::deque<Hook> hooks_;  // a deque: a hook may add hooks while it runs
    HookId nextHook_ = 1;
    SceneManager scenes_;
};

}  // namespace engine
