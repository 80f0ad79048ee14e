// Step routines: C++20 coroutines owned by a component and advanced by the App's frame.
//
//   Routine Blink(SpriteRenderer& s) {
//       for (;;) { s.SetVisible(!s.visible()); co_await Seconds(0.5f); }
//   }
//   component.StartRoutine(Blink(sprite));
//
// A routine runs its body up to the first wait as soon as it is started. Frame waits resume in
// stage 5 of the frame (after the per-frame hooks), never in the frame they were made in;
// NextPhysicsStep resumes after the next physics step's reports. Awaiting another Routine runs
// it as a child and resumes the parent the moment the child finishes. Stopping a routine
// destroys its frame (and its child's) at once; nothing more of its body runs. Main thread only.
//
// Compiler note: GCC 12 destroys a temporary that has a destructor twice when it appears
// inside a co_await expression (the awaiter itself is destroyed once). So Until refuses, at
// compile time, a predicate whose destructor does anything: capture routine locals by reference
// (they live in the frame, so the references stay valid while it waits), and plain values
// (numbers, pointers, handles without destructors) by value:
// `co_await Until([&op] { return op.isDone(); });`. ctest's Routines.* probes hold it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/SlotMap.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class RoutineScheduler;

/// Names a started routine; stays safe to use after the routine ends (it then does nothing).
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const RoutineHandle&) const = default;
    constexpr bool valid() const { return generation != 0; }
};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    PhysicsStep,
    Until,
    Child
};

/// The return type of a routine body. Move-only; give it to StartRoutine or co_await it.
class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::function<bool()> predicate;
        RoutineHandle child;
        RoutineHandle self;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine&& child);
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& a) noexcept {
            return std::forward<Awaitable>(a);
        }

        // Frames come from a small pool so that starting routines in steady state allocates
        // nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

  private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

    std::coroutine_handle<promise_type> h_;
};

using RoutinePromise = Routine::promise_type;

/// Awaiting a Routine runs it as a child of the awaiting one.
struct RoutinePromise::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() const noexcept {}
};

inline RoutinePromise::ChildAwaiter RoutinePromise::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

/// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resume after `seconds` of scaled time (time scale 0 holds it).
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resume after `seconds` of real (unscaled) time.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resume right after the next physics step (its reports included).
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

/// Resume in the first frame (after this one) in which `predicate` answers true.
struct Until {
    std::function<bool()> predicate;
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, std::decay_t<F>&>>>
    explicit Until(F&& p) : predicate(std::forward<F>(p)) {
        static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                      "Until's predicate must have no destructor: GCC 12 destroys temporaries "
                      "inside co_await twice. Capture routine locals by reference.");
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

/// Runs routines; one per App.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` owned by `owner` (may be null for routines of the App itself).
    RoutineHandle Start(Routine routine, Component* owner);
    /// Stops a routine and its child; a routine stopping itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    /// Fails (engine/core/Assert.h) when a routine outlives its owner or a body is still
    /// running: the App's end-of-frame check in Debug builds.
    void CheckOwners() const;
    std::size_t Count() const { return slots_.size(); }

    /// Stage 5 of the frame: frame, time and predicate waits.
    void ResumeFrameWaits(std::uint64_t frame, double time, double realTime);
    /// After each physics step's reports.
    void ResumePhysicsWaits();

    // Clocks the waits read, kept by the App.
    std::uint64_t frame = 0;
    double time = 0;
    double realTime = 0;

  private:
    friend struct RoutinePromise::ChildAwaiter;
    struct Slot;

    RoutineHandle Adopt(Routine routine, Component* owner, RoutineHandle parent);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void DestroySlot(std::uint32_t index);
    Slot* Find(RoutineHandle h);
    RoutineHandle HandleOf(std::uint32_t index) const {
        const SlotKey key = slots_.KeyOf(index);
        return {key.index, key.generation};
    }
    void Compact();

    struct Slot {
        std::coroutine_handle<RoutinePromise> h;
        Component* owner = nullptr;
        ObjectId ownerId;  // to tell a live owner from a dead one without touching it
        RoutineHandle parent;
        bool running = false;
        bool stopRequested = false;
    };
    SlotMap<Slot> slots_;
    std::vector<RoutineHandle> order_;  // start order; stale entries removed by Compact
    int walking_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
