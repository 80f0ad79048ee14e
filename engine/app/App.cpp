#include "engine/app/App.h"

#include <algorithm>
#include <thread>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/Assert.h"
#include "engine/platform/Browser.h"

namespace engine {

App* App::current_ = nullptr;

App::App(AppOptions options) : options_(std::move(options)) {
    previous_ = current_;
    current_ = this;
    startWall_ = std::chrono::steady_clock::now();
    lastFrameWall_ = startWall_;
    // Each launch without a seed opens on a field of its own.
    if (!options_.seedGiven) options_.seed = Random::ClockSeed();
    Random::Global().Seed(options_.seed);
    scenes_.SetLockstep(options_.headless);
}

App::~App() {
    YORUNGE_ASSERT(current_ == this,
                   "an App is destroyed while a later one is still current: "
                   "Apps nest, so destroy the newest first (keep them on the stack or in a "
                   "unique_ptr each, freed in reverse order)");
    routines_.StopEverything();
    scenes_.UnloadEverything();
    routines_.StopEverything();
    hooks_.clear();
    // Systems go in reverse order of their addition: later ones may lean on earlier ones.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_.erase(*it);
    current_ = previous_;
}

App& App::Current() {
    YORUNGE_ASSERT(current_,
                   "App::Current() with no App: make an engine::App before "
                   "anything that reaches for the App (scenes, routines, systems), and use "
                   "App::TryCurrent() where none may exist");
    return *current_;
}

HookId App::AddHook(Stage stage, std::function<void()> fn) {
    HookId id = nextHook_++;
    hooks_.push_back(Hook{id, stage, std::move(fn)});
    return id;
}

void App::RemoveHook(HookId id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void App::RunHooks(Stage stage) {
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (hooks_[i].stage != stage || !hooks_[i].fn) continue;
        auto& fn = hooks_[i].fn;
        fn();
    }
}

void App::CheckEndOfFrame() {
    routines_.CheckOwners();
    for (const std::type_index& type : systemOrder_)
        if (auto it = systems_.find(type); it != systems_.end()) it->second->CheckEndOfFrame();
}

double App::wallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
}

void App::RunPhysicsSteps() {
    fixedAccumulator_ += time_.deltaTime;
    // Each step moves time by exactly fixedDeltaTime; the accumulator keeps the remainder.
    while (fixedAccumulator_ + 1e-9 >= Time::fixedDeltaTime && time_.timeScale > 0) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time_.inFixedStep = true;
        ++time_.fixedStepCount;
        time_.fixedTime += Time::fixedDeltaTime;
        lifecycle_.RunFixedUpdates();
        RunHooks(Stage::FixedHooks);
        RunHooks(Stage::FixedTweens);
        RunHooks(Stage::PhysicsStep);
        time_.inFixedStep = false;
        routines_.ResumePhysicsWaits();
    }
}

void App::RunFrame() {
    YORUNGE_ASSERT(current_ == this,
                   "RunFrame of an App that is not the current one: only the "
                   "newest App runs frames; destroy the later App first");
    YORUNGE_ASSERT(!inFrame_,
                   "RunFrame called from inside a frame (a hook, a component or a "
                   "routine): the frame is not re-entrant; queue the work for the next frame");
    // Cleared however the frame ends: a scene load may fail with an exception the caller
    // catches, and the App goes on.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(inFrame_);
    auto frameStart = std::chrono::steady_clock::now();
    float unscaled;
    if (options_.headless) {
        unscaled = options_.fixedFrameDelta;
    } else if (firstFrame_) {
        unscaled = 1.0f / 60.0f;
    } else {
        unscaled = std::chrono::duration<float>(frameStart - lastFrameWall_).count();
    }
    firstFrame_ = false;
    lastFrameWall_ = frameStart;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = std::min(unscaled, Time::maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtimeSinceStartup += unscaled;
    routines_.frame = time_.frameCount;
    routines_.time = time_.time;
    routines_.realTime = time_.realtimeSinceStartup;

    RunHooks(Stage::Poll);    // 1
    RunPhysicsSteps();        // 2
    lifecycle_.RunStarts();   // 3
    lifecycle_.RunUpdates();  // 4
    RunHooks(Stage::FrameHooks);
    routines_.ResumeFrameWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);  // 5
    RunHooks(Stage::FrameTweens);
    dispatcher_.Drain();  // 6
    RunHooks(Stage::Dispatch);
    RunHooks(Stage::Render);      // 7
    RunHooks(Stage::EndOfFrame);  // 8
    lifecycle_.FlushDestroys();
    scenes_.ProcessEndOfFrame(options_.headless);
    lifecycle_.FlushDestroys();
    std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
    if constexpr (kDebugChecksEnabled) CheckEndOfFrame();

    if (options_.frames >= 0 && static_cast<std::int64_t>(time_.frameCount) >= options_.frames)
        Quit();
    if (quit_ && !quitBroadcast_) {
        quitBroadcast_ = true;
        lifecycle_.BroadcastQuit();
    }
    lastFrameWork_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (!options_.headless) Pace(frameStart);
}

double App::pacedFrameRate() const {
    if (options_.headless) return 0;
    if (options_.targetFrameRate == AppOptions::kFollowDisplay) return displayRefreshRate_;
    return options_.targetFrameRate > 0 ? options_.targetFrameRate : 0;
}

bool App::wantsVsync() const {
    // The browser presents at the display's rate by itself.
    return !kInBrowser && !options_.headless &&
           options_.targetFrameRate == AppOptions::kFollowDisplay && displayRateKnown_ &&
           !vsyncReturnsAtOnce_;
}

void App::SetPresentWaitsForVsync(bool waits) {
    presentWaitsForVsync_ = waits;
    quickPresents_ = 0;
}

void App::Pace(std::chrono::steady_clock::time_point frameStart) {
    const double rate = pacedFrameRate();
    // The browser paces frames itself (requestAnimationFrame); waiting here stalls the page.
    if (kInBrowser || rate <= 0) {
        deadline_ = {};
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto now = Clock::now();
    if (presentWaitsForVsync_ && wantsVsync()) {
        // The present waited for the display's refresh, which paces the loop by itself. Some
        // drivers accept vsync and then do not wait (a virtual display, a hidden window): a
        // run of frames far shorter than the refresh interval gives the pacing to the sleep.
        quickPresents_ = now - frameStart < interval / 2 ? quickPresents_ + 1 : 0;
        if (quickPresents_ < 30) {
            deadline_ = {};
            return;
        }
        vsyncReturnsAtOnce_ = true;
        Log("app: the display's vsync does not wait; frames are paced by sleeping");
    }
    // Deadlines lie on a grid of whole intervals, so a frame that ran long is followed by a
    // shorter sleep and the rate holds; a frame late by more than an interval starts a new
    // grid. The wait is one sleep: nothing spins.
    if (deadline_ == Clock::time_point{} || now > deadline_ + interval) deadline_ = frameStart;
    deadline_ += interval;
    if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

int App::Run() {
    // The browser calls the frame at the display's rate; the call never returns.
    if constexpr (kInBrowser) {
        RunBrowserFrameLoop(
            [](void* self) {
                auto& app = *static_cast<App*>(self);
                app.RunFrame();
                if (app.quit_) StopBrowserFrameLoop();
            },
            this);
    }
    while (!quit_) RunFrame();
    return exitCode_;
}

void App::Quit(int exitCode) {
    quit_ = true;
    if (exitCode_ == 0) exitCode_ = exitCode;
}

void App::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (const std::type_index& type : systemOrder_)
        if (auto it = systems_.find(type); it != systems_.end())
            it->second->OnApplicationPause(paused);
    lifecycle_.BroadcastPause(paused);
}

}  // namespace engine
