/*
 * Turns calls on small tween handles into reads and writes of the pooled core that a handle's id
 * names. Each method passes a lambda to the manager's With (WithPair for two handles), which runs
 * it before returning, so locals captured by reference can carry results out. Settings write core
 * fields directly, guarded by whether the tween has had its first update or sits in a sequence.
 * Control calls hand the state change to the manager and end with Flush. Sequence methods work out
 * a place on the timeline from the running seqDuration and lastJoin, then add an item or shift
 * those already there.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using Core = tween_detail::TweenCore;

// Queries.

template <class Self>
bool TweenControl<Self>::IsActive() const {
    // The empty lambda is enough: With's result alone tells whether the id still names a live
    // tween.
    return TweenManager::With(id_, [](TweenManager&, Core&) {});
}
template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    // The default set here is what a caller gets for a dead handle, since the lambda then never
    // runs. The other queries follow the same pattern with false or 0.
    bool r = false;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.playing; });
    return r;
}
template <class Self>
bool TweenControl<Self>::IsComplete() const {
    bool r = false;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.complete; });
    return r;
}
template <class Self>
bool TweenControl<Self>::IsBackwards() const {
    bool r = false;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.backwards; });
    return r;
}
template <class Self>
bool TweenControl<Self>::IsStarted() const {
    bool r = false;
    // Both flags are needed: started says the start value was read, while playedOnce covers the
    // start callback and is counted afresh after a rewind.
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.started && c.playedOnce; });
    return r;
}
template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    int r = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.k; });
    return r;
}
template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    float r = 0;
    TweenManager::With(
        id_, [&](TweenManager&, Core& c) { r = includeLoops ? c.FullDuration() : c.duration; });
    return r;
}
template <class Self>
float TweenControl<Self>::Elapsed(bool includeLoops) const {
    float r = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        if (!includeLoops) {
            r = c.pos;
            return;
        }
        // At the end of a cycle pos can still equal duration although k already counts that cycle,
        // so adding both would count it twice. With duration 2, k 3 and pos 2 the answer is 6, not
        // 8; with pos 0.5 it is 6.5.
        r = (c.pos >= c.duration && c.k > 0) ? static_cast<float>(c.k) * c.duration
                                             : static_cast<float>(c.k) * c.duration + c.pos;
    });
    return r;
}
template <class Self>
float TweenControl<Self>::Delay() const {
    float r = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.x->delay; });
    return r;
}
template <class Self>
float TweenControl<Self>::TimeScale() const {
    float r = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.timeScale; });
    return r;
}
template <class Self>
int TweenControl<Self>::Loops() const {
    int r = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& c) { r = c.x->loops; });
    return r;
}

// Settings.

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot, float period) {
    // No locked check here, so the curve can be swapped in mid-play. Only period is clamped;
    // overshoot is stored as given because its meaning depends on the ease.
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        c.ease = ease;
        c.overshoot = overshoot;
        c.period = std::clamp(period, -1.0f, 1.0f);
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        if (c.locked) return;
        // Normalises the count so that -1 is the only negative value stored: 0 becomes 1 and -5
        // becomes -1.
        int n = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
        // A nested tween must have a finite length to take up a place on its parent's timeline, so
        // endless looping falls back to one cycle.
        if (c.parent != kNone && n < 0) n = 1;
        c.x->loops = n;
        c.loopType = type;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        // Once nested, a tween's delay has already been added to its start on the parent's
        // timeline, so changing it here would have no place to act.
        if (c.locked || c.parent != kNone) return;
        c.x->delay = std::max(0.0f, seconds);
        c.x->delayElapsed = 0;
        // A zero or negative delay counts as already waited out, so the first cycle can begin at
        // once.
        c.delayComplete = c.x->delay <= 0;
        c.x->oneTimeDelay = true;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        if (!c.locked && c.parent == kNone) c.x->autoKill = autoKill;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetRecyclable(bool recyclable) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) { c.x->recyclable = recyclable; });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetUpdate(UpdateGroup group) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        if (c.parent == kNone) c.group = group;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetTimeScale(float scale) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        // Negative scales become 0, which stops the clock; direction is held in the backwards
        // flag, not in the sign of the scale.
        if (c.parent == kNone) c.timeScale = std::max(0.0f, scale);
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        // Tested against started rather than locked: the offset is resolved when the start value
        // is read, so a tween still waiting out its delay can be switched.
        if (!c.started) c.x->relative = relative;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetTarget(ObjectId target) {
    TweenManager::With(id_, [&](TweenManager&, Core& c) {
        c.x->target = target;
        // Generation 0 names no object, so passing a default ObjectId clears the target.
        c.x->hasTarget = target.generation != 0;
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::SetLink(ObjectId owner) {
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        c.x->link = owner;
        c.hasLink = true;
        // A link rules out the update's fast path, so the simple flag must be worked out again
        // after hasLink changes.
        m.UpdateSimple(c);
    });
    return self();
}

// Defines one setter per callback field. Moving into the field destroys the callback held before,
// so each event has a single callback and an empty one clears it. UpdateSimple follows the store
// because the fast path is only for tweens without callbacks; a stale flag would leave the new one
// unfired.
#define YORUNGE_TWEEN_CALLBACK(Name, field)                     \
    template <class Self>                                       \
    Self& TweenControl<Self>::Name(TweenCallback callback) {    \
        TweenManager::With(id_, [&](TweenManager& m, Core& c) { \
            c.x->field = std::move(callback);                   \
            m.UpdateSimple(c);                                  \
        });                                                     \
        return self();                                          \
    }
YORUNGE_TWEEN_CALLBACK(OnStart, onStart)
YORUNGE_TWEEN_CALLBACK(OnPlay, onPlay)
YORUNGE_TWEEN_CALLBACK(OnUpdate, onUpdate)
YORUNGE_TWEEN_CALLBACK(OnRewind, onRewind)
YORUNGE_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
YORUNGE_TWEEN_CALLBACK(OnComplete, onComplete)
YORUNGE_TWEEN_CALLBACK(OnPause, onPause)
YORUNGE_TWEEN_CALLBACK(OnKill, onKill)
#undef YORUNGE_TWEEN_CALLBACK

// Control.

template <class Self>
Self& TweenControl<Self>::Play() {
    TweenManager::With(id_, [](TweenManager& m, Core& c) {
        m.Play(c);
        m.Flush();
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::Pause() {
    TweenManager::With(id_, [](TweenManager& m, Core& c) {
        m.Pause(c);
        m.Flush();
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::PlayForward() {
    TweenManager::With(id_, [](TweenManager& m, Core& c) {
        m.PlayForward(c);
        m.Flush();
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::PlayBackwards() {
    TweenManager::With(id_, [](TweenManager& m, Core& c) {
        m.PlayBackwards(c);
        m.Flush();
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::Rewind() {
    TweenManager::With(id_, [](TweenManager& m, Core& c) {
        // The second argument asks for the delay to run again, the same one Restart fills from
        // includeDelay.
        m.Rewind(c, true, true);
        m.Flush();
    });
    return self();
}
template <class Self>
Self& TweenControl<Self>::Restart(bool includeDelay) {
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        if (c.parent != kNone) return;
        c.backwards = false;
        // The generation is taken before Rewind because the slot may be freed, or refilled with
        // another tween, by the time it returns. Setting playing without the check below could
        // start a tween this handle does not name.
        const std::uint32_t gen = m.GenerationOf(c);
        m.Rewind(c, includeDelay, false);
        if (c.alive && m.GenerationOf(c) == gen) c.playing = true;
        m.Flush();
    });
    return self();
}
template <class Self>
void TweenControl<Self>::Complete(bool withCallbacks) {
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        m.Complete(c, withCallbacks);
        m.Flush();
    });
}
template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        if (c.parent != kNone) return;
        // depth_ stays raised across completing and killing, so the two count as one nested
        // operation, and is lowered before Flush. The nested check returns before the increment;
        // any new early exit must keep the count balanced.
        ++m.depth_;
        if (complete) m.Complete(c, false);
        m.KillCore(c);
        --m.depth_;
        m.Flush();
    });
}
template <class Self>
Self& TweenControl<Self>::Goto(float seconds, bool andPlay) {
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        m.GotoTime(c, seconds, andPlay);
        m.Flush();
    });
    return self();
}

// The member templates are defined only in this source file, so the two handle types are
// instantiated here for other code to link against. This must stay below the definitions, since an
// explicit instantiation covers only members already defined.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// Changing values.

Tween& Tween::ChangeRaw(const float* start, const float* end, int dims, float duration,
                        bool snapStart) {
    // A null start or end means that side is not being replaced. The arrays belong to the caller
    // and need to last only for this call.
    TweenManager::With(id_, [&](TweenManager& m, Core& c) {
        m.ChangeValues(c, start, end, dims, duration, snapStart);
    });
    return *this;
}

namespace {
// Flattens any supported value into four floats so that one untyped path serves all types;
// components the type does not fill stay 0.
template <class T>
struct Packed {
    float v[4] = {};
    explicit Packed(T value) { tween_detail::ValueTraits<T>::Put(value, v); }
};
}  // namespace

// Stamps out the three typed overloads for one value type. Each passes its type's dims along with
// the floats, as the raw pointers carry no size.
#define YORUNGE_TWEEN_CHANGE(T)                                                                  \
    Tween& Tween::ChangeStartValue(T v, float duration) {                                        \
        Packed<T> p(v);                                                                          \
        return ChangeRaw(p.v, nullptr, tween_detail::ValueTraits<T>::dims, duration, false);     \
    }                                                                                            \
    Tween& Tween::ChangeEndValue(T v, float duration, bool snapStart) {                          \
        Packed<T> p(v);                                                                          \
        return ChangeRaw(nullptr, p.v, tween_detail::ValueTraits<T>::dims, duration, snapStart); \
    }                                                                                            \
    Tween& Tween::ChangeValues(T start, T end, float duration) {                                 \
        Packed<T> s(start), e(end);                                                              \
        return ChangeRaw(s.v, e.v, tween_detail::ValueTraits<T>::dims, duration, false);         \
    }
YORUNGE_TWEEN_CHANGE(float)
YORUNGE_TWEEN_CHANGE(int)
YORUNGE_TWEEN_CHANGE(Vec2)
YORUNGE_TWEEN_CHANGE(Vec3)
YORUNGE_TWEEN_CHANGE(Color)
#undef YORUNGE_TWEEN_CHANGE

// Sequences.

Sequence& Sequence::Append(Tween t) {
    TweenManager::WithPair(id_, t.id(), [](TweenManager& m, Core& s, Core& c) {
        // The child's own delay becomes a gap on the timeline: with 3 seconds so far and a delay
        // of 0.5, it starts at 3.5.
        m.AddToSequence(s, c, s.x->seqDuration + c.x->delay, false);
    });
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    TweenManager::WithPair(id_, t.id(), [](TweenManager& m, Core& s, Core& c) {
        m.AddToSequence(s, c, s.x->lastJoin + c.x->delay, false);
    });
    return *this;
}
Sequence& Sequence::Insert(float seconds, Tween t) {
    TweenManager::WithPair(id_, t.id(), [&](TweenManager& m, Core& s, Core& c) {
        // Only the given time is clamped, before the delay is added: seconds -1 with a delay of
        // 0.5 starts at 0.5.
        m.AddToSequence(s, c, std::max(0.0f, seconds) + c.x->delay, false);
    });
    return *this;
}
Sequence& Sequence::Prepend(Tween t) {
    TweenManager::WithPair(id_, t.id(), [](TweenManager& m, Core& s, Core& c) {
        m.AddToSequence(s, c, c.x->delay, true);
    });
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager::With(id_, [&](TweenManager&, Core& s) {
        // The kind is checked because a Sequence handle can be built from any TweenId, including a
        // plain tween's.
        if (s.locked || s.kind != Kind::Sequence) return;
        // Must come before the duration grows. With 2 seconds so far and an interval of 1, a
        // following Join starts at 2 and a following Append at 3.
        s.x->lastJoin = s.x->seqDuration;
        s.x->seqDuration += std::max(0.0f, seconds);
        s.duration = s.x->seqDuration;
    });
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager::With(id_, [&](TweenManager&, Core& s) {
        if (s.locked || s.kind != Kind::Sequence) return;
        const float x = std::max(0.0f, seconds);
        // Every item moves by the same amount, so their relative order and gaps are kept.
        for (auto& item : s.x->items) item.start += x;
        s.x->seqDuration += x;
        s.duration = s.x->seqDuration;
        // The interval now counts as the last thing put in, so a following Join starts at 0,
        // alongside it.
        s.x->lastJoin = 0;
    });
    return *this;
}
Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
    TweenManager::With(id_, [&](TweenManager&, Core& s) {
        if (s.locked || s.kind != Kind::Sequence) return;
        const float at = std::max(0.0f, seconds);
        // Appended unsorted, with kNone marking a callback rather than a nested tween. The rising
        // order number keeps callbacks at equal times in insertion order once the items are
        // sorted.
        s.x->items.push_back({at, kNone, s.x->nextOrder++, std::move(callback)});
        // The timeline grows only when the callback lies past its end: with a duration of 2, a
        // callback at 5 makes it 5, while one at 1 leaves it at 2. lastJoin is untouched, so a
        // later Join still lines up with the previous tween or interval.
        s.x->seqDuration = std::max(s.x->seqDuration, at);
        s.duration = s.x->seqDuration;
    });
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    float at = 0;
    // Reads the time first and leaves the checks to InsertCallback; on a dead handle both steps do
    // nothing and the callback is simply destroyed.
    TweenManager::With(id_, [&](TweenManager&, Core& s) { at = s.x->seqDuration; });
    return InsertCallback(at, std::move(callback));
}
Sequence& Sequence::JoinCallback(TweenCallback callback) {
    float at = 0;
    TweenManager::With(id_, [&](TweenManager&, Core& s) { at = s.x->lastJoin; });
    return InsertCallback(at, std::move(callback));
}
// Hides the base SetDelay for Sequence handles. A sequence converted to a Tween gets the base
// version instead, which makes the delay a one-time wait.
Sequence& Sequence::SetDelay(float seconds, bool asPrependedInterval) {
    TweenManager::With(id_, [&](TweenManager&, Core& s) {
        if (s.locked || s.parent != kNone) return;
        s.x->delay = std::max(0.0f, seconds);
        s.x->delayElapsed = 0;
        s.x->oneTimeDelay = !asPrependedInterval;
        // A delay that repeats each cycle is not waited for up front, so it is marked complete
        // straight away. SetDelay(1) sets delayComplete to true; SetDelay(1, false) leaves it
        // false until the second has passed.
        s.delayComplete = !s.x->oneTimeDelay || s.x->delay <= 0;
    });
    return *this;
}

}  // namespace engine
