// Internal state of one pooled tween or sequence; only the tween library includes this.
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

/// The fields of a tween that are reset as one block when a pooled tween is reused.
struct TweenScalars {
    // Hot: read by every update, kept within the first two cache lines.
    float pos = 0;           // time within the current cycle, 0..duration
    int k = 0;               // completed cycles
    float duration = 0;      // one cycle, seconds
    int loops = 1;           // cycles, -1 forever
    float timeScale = 1;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    float start[4] = {};
    float change[4] = {};
    Kind kind = Kind::Tweener;
    ValueKind valueKind = ValueKind::Float;
    std::uint8_t dims = 1;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateGroup group = UpdateGroup::Scaled;
    bool alive = false;
    bool playing = true;
    bool backwards = false;
    bool started = false;     // start value read (startup done)
    bool playedOnce = false;  // start and first play callbacks fired since the last rewind
    bool complete = false;
    bool delayComplete = true;
    bool locked = false;      // first update happened: delay, loops, auto-kill fixed
    bool simple = false;      // no callbacks, plain value: the update's fast path applies
    bool ownsValue = false;   // a plain value tween: the target is `own`
    bool hasLink = false;
    std::uint32_t parent = kNone;
    RawSetter setter;
    // Cold.
    bool autoKill = true;
    bool recyclable = false;
    bool relative = false;
    bool startSet = false;    // start given explicitly: not read from the target
    bool resting = true;      // sequence playhead rests at its start or end
    bool hasTarget = false;
    bool oneTimeDelay = false;
    RotationMode rotation = RotationMode::Beyond360;
    bool isRotation = false;
    PathType pathType = PathType::CatmullRom;
    float delay = 0;
    float delayElapsed = 0;
    float end[4] = {};
    float own[4] = {};
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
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

/// What most updates never touch: callbacks, the getter and the containers of paths, punches
/// and sequences. Kept out of line so that the hot fields of many tweens sit close together.
struct TweenExtras {
    RawGetter getter;
    TweenCallback onStart, onPlay, onUpdate, onRewind, onStepComplete, onComplete, onPause, onKill;
    std::vector<Vec3> waypoints;      // path: as given
    std::vector<Vec3> points;         // path: with the start in front
    std::vector<float> lengths;       // path: accumulated chord lengths per sample
    std::vector<float> segmentEnds;   // punch: end time of each swing
    std::vector<Vec3> segmentTargets; // punch: where each swing goes
    std::vector<SequenceItem> items;  // sequence: sorted by start at the first update

    bool HasCallbacks() const {
        return onStart || onPlay || onUpdate || onRewind || onStepComplete || onComplete ||
               onPause;
    }
    /// Clears everything for reuse, keeping the containers' capacity.
    void Reset() {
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

struct TweenCore : TweenScalars {
    std::unique_ptr<TweenExtras> x = std::make_unique<TweenExtras>();

    /// Full duration, or -1 when it loops forever.
    float FullDuration() const { return loops < 0 ? -1 : duration * static_cast<float>(loops); }
    /// Clears everything for reuse, keeping the containers' capacity.
    void Reset() {
        std::uint32_t idx = index, gen = generation;
        static_cast<TweenScalars&>(*this) = TweenScalars{};
        index = idx;
        generation = gen;
        x->Reset();
    }
};

}  // namespace engine::tween_detail
