#include "engine/app/App.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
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
}

App::~App() {
    routines_.StopEverything();
    scenes_.UnloadEverything();
    routines_.StopEverything();
    hooks_.clear();
    // Systems go in reverse order of their addition: later ones may lean on earlier ones.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it) systems_.erase(*it);
    current_ = previous_;
}

App& App::Current() {
    assert(current_ && "no App is running");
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

    if (options_.frames >= 0 && static_cast<std::int64_t>(time_.frameCount) >= options_.frames)
        Quit();
    if (quit_ && !quitBroadcast_) {
        quitBroadcast_ = true;
        lifecycle_.BroadcastQuit();
    }
    if (!options_.headless) Pace(frameStart);
}

void App::Pace(std::chrono::steady_clock::time_point frameStart) {
    // The browser paces frames itself (requestAnimationFrame); waiting here stalls the page.
    if (kInBrowser || options_.targetFrameRate <= 0) return;
    auto target = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(1.0 / options_.targetFrameRate));
    // Sleep most of the way, then spin the last millisecond so frames land on time.
    auto now = std::chrono::steady_clock::now();
    if (target - now > std::chrono::milliseconds(2))
        std::this_thread::sleep_for(target - now - std::chrono::milliseconds(1));
    while (std::chrono::steady_clock::now() < target) std::this_thread::yield();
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
    lifecycle_.BroadcastPause(paused);
}

}  // namespace engine
