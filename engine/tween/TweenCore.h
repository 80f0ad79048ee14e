// Internal state of one pooled tween or sequence; only the tween library includes this.
// A tween is split in two: TweenCore holds what an update of a running tween reads and lives
// by value in the manager's slot storage, so that the cores of many tweens lie side by side;
// TweenExtras holds everything else and lives out of line, reused through the pool.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween_detail {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

enum class Kind : std::uint8_t { Tweener, Sequence };
enum class ValueKind : std::uint8_t { Float, Int, Vec2, Vec3, Color, Path, Punch };

using RawGetter = InlineFunction<void(float*)>;
using RawSetter = InlineFunction<void(const float*)>;

/// A tween or a callback at a place on a sequence's timeline.
struct SequenceItem {
    float start = 0;
    std::uint32_t child = kNone;  // slot of the nested tween, or kNone for a callback
    std::uint32_t order = 0;      // insertion order, to keep equal starts stable
    TweenCallback callback;
};

/// The settings and bookkeeping that updates of a running tween never read, reset as one block
/// when a pooled tween is reused.
struct TweenColdScalars {
    int loops = 1;  // cycles, -1 forever
    bool autoKill = true;
    bool recyclable = false;
    bool relative = false;
    bool startSet = false;  // start given explicitly: not read from the target
    bool resting = true;    // sequence playhead rests at its start or end
    bool hasTarget = false;
    bool oneTimeDelay = false;
    RotationMode rotation = RotationMode::Beyond360;
    bool isRotation = false;
    PathType pathType = PathType::CatmullRom;
    float delay = 0;
    float delayElapsed = 0;
    float end[4] = {};
    float own[4] = {};
    std::uint32_t epoch = 0;  // bumped by every control call, so callbacks can redirect an update
    ObjectId target{};
    ObjectId link{};
    int resolution = 10;
    float pathLength = 0;
    int vibrato = 10;
    float elasticity = 1;
    float seqDuration = 0;
    float lastJoin = 0;
    std::uint32_t nextOrder = 0;
};

/// What most updates never touch: cold settings, callbacks, the getter and the containers of
/// paths, punches and sequences.
struct TweenExtras : TweenColdScalars {
    RawGetter getter;
    TweenCallback onStart, onPlay, onUpdate, onRewind, onStepComplete, onComplete, onPause, onKill;
    std::vector<Vec3> waypoints;       // path: as given
    std::vector<Vec3> points;          // path: with the start in front
    std::vector<float> lengths;        // path: accumulated chord lengths per sample
    std::vector<float> segmentEnds;    // punch: end time of each swing
    std::vector<Vec3> segmentTargets;  // punch: where each swing goes
    std::vector<SequenceItem> items;   // sequence: sorted by start at the first update

    bool HasCallbacks() const {
        return onStart || onPlay || onUpdate || onRewind || onStepComplete || onComplete || onPause;
    }
    /// Clears everything for reuse, keeping the containers' capacity.
    void Reset() {
        static_cast<TweenColdScalars&>(*this) = TweenColdScalars{};
        getter.Reset();
        for (TweenCallback* cb : {&onStart, &onPlay, &onUpdate, &onRewind, &onStepComplete,
                                  &onComplete, &onPause, &onKill})
            cb->Reset();
        waypoints.clear();
        points.clear();
        lengths.clear();
        segmentEnds.clear();
        segmentTargets.clear();
        items.clear();
    }
};

/// The state an update reads, two cache lines per tween. A free slot holds a core with
/// `alive` false and no extras; `alive` mirrors the slot's liveness inside the core's own
/// cache line, so the update's fast path needs no look at the slot map.
struct alignas(64) TweenCore {
    float pos = 0;       // time within the current cycle, 0..duration
    int k = 0;           // completed cycles
    float duration = 0;  // one cycle, seconds
    float timeScale = 1;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    std::uint32_t parent = kNone;
    float start[4] = {};
    float change[4] = {};
    Kind kind = Kind::Tweener;
    ValueKind valueKind = ValueKind::Float;
    std::uint8_t dims = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateGroup group = UpdateGroup::Scaled;
    bool alive : 1 = false;
    bool playing : 1 = true;
    bool backwards : 1 = false;
    bool started : 1 = false;     // start value read (startup done)
    bool playedOnce : 1 = false;  // start and first play callbacks fired since the last rewind
    bool complete : 1 = false;
    bool delayComplete : 1 = true;
    bool locked : 1 = false;     // first update happened: delay, loops, auto-kill fixed
    bool simple : 1 = false;     // no callbacks, no link: the update's fast path applies
    bool ownsValue : 1 = false;  // a plain value tween: the target is `x->own`
    bool hasLink : 1 = false;
    std::uint32_t index = 0;         // slot; the slot map keeps the slot's generation
    std::unique_ptr<TweenExtras> x;  // set while alive
    RawSetter setter;

    /// Full duration, or -1 when it loops forever.
    float FullDuration() const {
        return x->loops < 0 ? -1 : duration * static_cast<float>(x->loops);
    }
};
static_assert(sizeof(TweenCore) == 128, "the core of a tween is meant to fill two cache lines");

}  // namespace engine::tween_detail
