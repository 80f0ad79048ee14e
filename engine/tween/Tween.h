// Handles to tweens and sequences: small values naming a pooled tween by {index, generation}.
// Every call on a handle whose tween was killed (or recycled for another tween) does nothing.
//
// Where this library departs from the team's tween conventions, and why:
// - Inner callbacks of a sequence fire on the point the playhead rests on only when the
//   sequence rests at its start (just made, rewound, back at the start after playing
//   backwards) or at its end (completed): a backward move from the middle covers [to, from)
//   so that reversing on a callback does not fire it a second time at the same instant.
// - Incremental loops of a sequence or a path behave as restart loops (the change of a whole
//   timeline or of a curve has no single value to add).
// - A punch's own ease defaults to Linear (the swings ease OutQuad each); setting an ease
//   remaps time across the swings.
// - Tweens nested in a sequence are not killed by a kill by target; they die with their
//   sequence and never write into a target whose node is gone.
// - Getters, setters and callbacks with more than 32 bytes of captures are stored on the heap
//   (one allocation each); smaller ones live inside the pooled tween.
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

/// How cycles after the first play. Restart: start → end every cycle. Yoyo: end → start on
/// the odd cycles. Incremental: each cycle adds the change again.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

/// Which clock advances a tween. Scaled: the frame's scaled delta. Unscaled: the real frame
/// time (at most 0.15 s a step), running while the time scale is 0. Physics: each 0.02 s step.
enum class UpdateGroup : std::uint8_t { Scaled, Unscaled, Physics };

/// Euler-angle tweens: the short way round per axis, or exactly the given angles (full turns).
enum class RotationMode : std::uint8_t { Shortest, Beyond360 };

enum class PathType : std::uint8_t { CatmullRom, Linear };

/// Callback of a tween; captures up to 32 bytes cost no allocation.
using TweenCallback = InlineFunction<void()>;

/// A tween's identity inside one TweenManager; generation 0 names nothing.
struct TweenId {
    std::uint32_t manager = 0;  // the manager's key in the registry of managers
    std::uint32_t managerGeneration = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};

class TweenManager;

/// Settings, callbacks and control shared by tweens and sequences. Settings return the handle
/// so that they chain. Delay, loops and auto-kill are fixed at the first update; ease, update
/// group and time scale can change at any time. Tweens inside a sequence ignore control calls.
template <class Self>
class TweenControl {
  public:
    /// False once killed (also for a default-made handle).
    bool IsActive() const;
    bool IsPlaying() const;
    /// At its end with all finite loops done.
    bool IsComplete() const;
    bool IsBackwards() const;
    /// Start value read and start callback due or fired: the delay is over.
    bool IsStarted() const;
    int CompletedLoops() const;
    /// One cycle's duration, or with loops the full duration (infinite: -1), seconds.
    float Duration(bool includeLoops = true) const;
    /// Time played in the current cycle, or with loops since the first cycle began, seconds.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    float TimeScale() const;
    int Loops() const;
    TweenId id() const { return id_; }

    /// `overshoot` is the back eases' overshoot, or the flash eases' number of flashes;
    /// `period` -1..1 for the flash eases.
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0);
    /// `loops` cycles (0 means 1, -1 or less: forever).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds before the first cycle, on this tween's clock.
    Self& SetDelay(float seconds);
    /// On (the default): killed when complete. Off: kept, paused at its end, restartable.
    Self& SetAutoKill(bool autoKill = true);
    /// Returns to the pool when killed, so making tweens later allocates nothing.
    Self& SetRecyclable(bool recyclable = true);
    Self& SetUpdate(UpdateGroup group);
    /// Multiplies this tween's clock (and delay) from its next update.
    Self& SetTimeScale(float scale);
    /// The end value is an offset from the start value read at start.
    Self& SetRelative(bool relative = true);
    /// Names the object the tween animates, for kill by target.
    Self& SetTarget(ObjectId target);
    /// Binds the tween to an owner: once the owner is destroyed the tween is killed before it
    /// writes again.
    Self& SetLink(ObjectId owner);

    Self& OnStart(TweenCallback callback);
    Self& OnPlay(TweenCallback callback);
    Self& OnUpdate(TweenCallback callback);
    Self& OnRewind(TweenCallback callback);
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    Self& OnPause(TweenCallback callback);
    Self& OnKill(TweenCallback callback);

    /// Plays when paused with room to move in the current direction.
    Self& Play();
    Self& Pause();
    /// Sets the direction, then plays (a completed tween does not play forward).
    Self& PlayForward();
    Self& PlayBackwards();
    /// Pauses at the start (first cycle, delay to run again); direction unchanged.
    Self& Rewind();
    /// Forward from the start, waiting its delay again unless `includeDelay` is false.
    Self& Restart(bool includeDelay = true);
    /// Jumps to the end (not for infinite loops); killed afterwards when auto-kill is on.
    void Complete(bool withCallbacks = false);
    /// Freezes where it is (or completes first) and makes every handle to it inert.
    void Kill(bool complete = false);
    /// Jumps to `seconds` of the full duration (delay counted as elapsed), paused unless
    /// `andPlay`.
    Self& Goto(float seconds, bool andPlay = false);

  protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    TweenId id_{};
};

/// A tween of one value (float, int, Vec2, Vec3, Color, a path or a punch).
class Tween : public TweenControl<Tween> {
  public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControl(id) {}

    /// Replace the start, the end or both (and the duration when > 0) and go back to the
    /// start: a playing tween goes on from there, a paused one stays paused at its start.
    /// `snapStart` re-reads the start from the target. A value of another type is ignored.
    Tween& ChangeStartValue(float v, float duration = -1);
    Tween& ChangeStartValue(int v, float duration = -1);
    Tween& ChangeStartValue(Vec2 v, float duration = -1);
    Tween& ChangeStartValue(Vec3 v, float duration = -1);
    Tween& ChangeStartValue(Color v, float duration = -1);
    Tween& ChangeEndValue(float v, bool snapStart = false) {
        return ChangeEndValue(v, -1, snapStart);
    }
    Tween& ChangeEndValue(int v, bool snapStart = false) {
        return ChangeEndValue(v, -1, snapStart);
    }
    Tween& ChangeEndValue(Vec2 v, bool snapStart = false) {
        return ChangeEndValue(v, -1, snapStart);
    }
    Tween& ChangeEndValue(Vec3 v, bool snapStart = false) {
        return ChangeEndValue(v, -1, snapStart);
    }
    Tween& ChangeEndValue(Color v, bool snapStart = false) {
        return ChangeEndValue(v, -1, snapStart);
    }
    Tween& ChangeEndValue(float v, float duration, bool snapStart = false);
    Tween& ChangeEndValue(int v, float duration, bool snapStart = false);
    Tween& ChangeEndValue(Vec2 v, float duration, bool snapStart = false);
    Tween& ChangeEndValue(Vec3 v, float duration, bool snapStart = false);
    Tween& ChangeEndValue(Color v, float duration, bool snapStart = false);
    Tween& ChangeValues(float start, float end, float duration = -1);
    Tween& ChangeValues(int start, int end, float duration = -1);
    Tween& ChangeValues(Vec2 start, Vec2 end, float duration = -1);
    Tween& ChangeValues(Vec3 start, Vec3 end, float duration = -1);
    Tween& ChangeValues(Color start, Color end, float duration = -1);

  private:
    Tween& ChangeRaw(const float* start, const float* end, int dims, float duration,
                     bool snapStart);
};

/// A timeline of tweens and callbacks, itself a tween (loops, ease, nesting). Fill it before
/// its first update. A tween put into it loses its own auto-kill, update group, time scale
/// and pause state; its delay moves its start; its finite loops and ease stay.
class Sequence : public TweenControl<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControl(id) {}
    operator Tween() const { return Tween(id_); }  // NOLINT: a sequence nests like a tween

    /// After everything so far (at the current duration plus the tween's delay).
    Sequence& Append(Tween t);
    /// Together with the last tween put in (its start plus this tween's delay).
    Sequence& Join(Tween t);
    /// At `seconds` from the start (plus the tween's delay).
    Sequence& Insert(float seconds, Tween t);
    /// At the start, pushing everything later by its delay and full duration.
    Sequence& Prepend(Tween t);
    /// A pause after everything so far; a following Join starts where the pause starts.
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float seconds, TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);
    /// A leading pause that repeats every cycle, or with `asPrependedInterval` false a one-time
    /// wait before the first cycle.
    Sequence& SetDelay(float seconds, bool asPrependedInterval = true);
};

}  // namespace engine
