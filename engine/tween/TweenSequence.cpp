// Sequences: the timeline of a sequence drives its children and callbacks as its playhead
// moves (forward, backward, across loops), silent rewinds and completions of the children,
// and filling a sequence before its first update.
#include <algorithm>

#include "engine/app/Log.h"
#include "engine/tween/TweenInternal.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using tween_detail::Leg;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

// DoGoto has already stored the new pos and k when this runs, so the old playhead comes in as
// arguments. A move across several loops is cut into one segment per leg; a single jump would miss
// the callbacks in between.
bool TweenManager::ApplyTimeline(Core& seq, float prevPos, int prevK, bool backwardMotion,
                                 Mode mode) {
    const float d = seq.duration;
    // Read before the children move, because the flag is rewritten at the end. From rest, a
    // callback exactly at the playhead still has to fire, so the first segment includes its
    // starting point.
    const bool inclusive = seq.x->resting;
    const int legOld = Leg(prevPos, prevK, d);
    const int legNew = Leg(seq.pos, seq.k, d);
    const bool yoyo = seq.loopType == LoopType::Yoyo;
    bool ok = true;
    if (d <= 0) {
        ok = DriveChildren(seq, 0, 0, true, mode);
    } else if (legOld == legNew) {
        ok = ApplySegment(seq, prevPos, seq.pos, legOld, inclusive, mode);
    } else if (!backwardMotion) {
        ok = ApplySegment(seq, prevPos, d, legOld, inclusive, mode);
        for (int leg = legOld + 1; ok && leg <= legNew; ++leg) {
            // With a duration of 2, moving from 1.5 to 0.5 of the next loop drives 1.5 to 2,
            // rewinds, then drives 0 to 0.5. A yoyo leg begins where the last one ended, so it
            // needs no rewind and leaves out its starting point, whose callbacks have just fired.
            if (!yoyo) SilentRewindChildren(seq);
            ok = ApplySegment(seq, 0, leg == legNew ? seq.pos : d, leg, !yoyo, mode);
        }
    } else {
        ok = ApplySegment(seq, prevPos, 0, legOld, true, mode);
        for (int leg = legOld - 1; ok && leg >= legNew; --leg) {
            // Backward motion enters a non-yoyo loop at its end, so the children must first stand
            // at their final values.
            if (!yoyo) SilentCompleteChildren(seq);
            ok = ApplySegment(seq, d, leg == legNew ? seq.pos : 0, leg, false, mode);
        }
    }
    if (!ok) return false;
    seq.x->resting = (seq.pos <= 0 && seq.k == 0) || seq.complete;
    return true;
}

bool TweenManager::ApplySegment(Core& seq, float p0, float p1, int leg, bool fromInclusive,
                                Mode mode) {
    const float d = seq.duration;
    const bool mirrored = seq.loopType == LoopType::Yoyo && leg % 2 != 0;
    auto timeline = [&](float p) {
        // Odd yoyo legs run back: with a duration of 4, position 1 becomes 3.
        float q = mirrored ? d - p : p;
        float t =
            seq.ease == Ease::Linear ? q : EaseValue(seq.ease, q, d, seq.overshoot, seq.period) * d;
        return std::clamp(t, 0.0f, d);
    };
    return DriveChildren(seq, timeline(p0), timeline(p1), fromInclusive, mode);
}

// Moves the playhead of `seq` from timeline time t0 to t1: callbacks crossed fire, children
// in reach go to their local time (start order forward, reverse order backward).
bool TweenManager::DriveChildren(Core& seq, float t0, float t1, bool fromInclusive, Mode mode) {
    const std::uint32_t gen = GenerationOf(seq);
    const std::uint32_t epoch = seq.x->epoch;
    // The alive test comes first because Flush takes x away from a core it frees.
    auto ours = [&] { return seq.alive && GenerationOf(seq) == gen && seq.x->epoch == epoch; };
    // Fires the callback at item i. It is moved out while it runs (it may change the sequence)
    // and put back unless the item was replaced meanwhile; false once the sequence is gone.
    // An empty callback (inserted as nullptr) only marks its time on the timeline.
    auto fire = [&](std::size_t i) {
        if (!seq.x->items[i].callback) return true;
        // While depth_ is raised Flush does nothing, so seq.x stays readable below even if the
        // callback kills the sequence.
        ++depth_;
        TweenCallback cb = std::move(seq.x->items[i].callback);
        cb();
        if (i < seq.x->items.size() && !seq.x->items[i].callback)
            seq.x->items[i].callback = std::move(cb);
        --depth_;
        return ours();
    };
    const std::size_t n = seq.x->items.size();
    // The direction comes from the two times, not from the loop's motion: a yoyo playing forward
    // arrives here with t1 below t0 on its return leg.
    if (t1 >= t0) {
        for (std::size_t i = 0; i < n; ++i) {
            auto& item = seq.x->items[i];
            const float s = item.start;
            if (item.child == kNone) {
                // Normally the start is left out and the end included, so a callback at 1 fires in
                // the move 0.5 to 1 and not again in 1 to 1.5.
                if (mode == Mode::Update && (fromInclusive ? t0 <= s : t0 < s) && s <= t1 &&
                    !fire(i))
                    return false;
                continue;
            }
            Core* child = Alive(item.child);
            if (!child) continue;
            const float fd = std::max(0.0f, child->FullDuration());
            if (s > t1 || s + fd < t0) continue;
            // A child at 1 lasting 2 is sent to min(4 - 1, 2) = 2, its end, when the playhead
            // reaches 4. The loss of a child alone does not stop the walk; ours() stops it when
            // the sequence itself is lost.
            if (!ChildGoto(*child, std::min(t1 - s, fd), false, false, mode) || !ours())
                return false;
        }
    } else {
        // Reverse order undoes later children first, so where several write the same value the
        // earliest has the last word.
        for (std::size_t i = n; i-- > 0;) {
            auto& item = seq.x->items[i];
            const float s = item.start;
            if (item.child == kNone) {
                if (mode == Mode::Update && t1 <= s && (fromInclusive ? s <= t0 : s < t0) &&
                    !fire(i))
                    return false;
                continue;
            }
            Core* child = Alive(item.child);
            if (!child) continue;
            const float fd = std::max(0.0f, child->FullDuration());
            if (s > t0 || s + fd < t1) continue;
            if (!ChildGoto(*child, std::max(0.0f, t1 - s), true, t1 < s, mode) || !ours())
                return false;
        }
    }
    return true;
}

bool TweenManager::ChildGoto(Core& child, float localTime, bool backwardMotion, bool beforeStart,
                             Mode mode) {
    const float d = child.duration;
    const float fd = std::max(0.0f, child.FullDuration());
    float pos;
    int k;
    // beforeStart matters for a child of zero duration: at its start time it counts as finished,
    // and only before that time does it go back to 0.
    if (beforeStart || (localTime <= 0 && d > 0)) {
        pos = 0, k = 0;
    } else if (localTime >= fd) {
        pos = d, k = child.x->loops;
    } else {
        // For a child of duration 2, local time 5 gives k = 2 and pos = 1.
        k = static_cast<int>(std::floor(localTime / d));
        pos = localTime - static_cast<float>(k) * d;
    }
    // A child already in place is not written again. In Update mode one that has not played yet
    // still goes on, so that its onStart and onPlay fire.
    if (child.started && (child.playedOnce || mode == Mode::Silent) && pos == child.pos &&
        k == child.k)
        return true;
    DoGoto(child, pos, k, backwardMotion, mode);
    return true;
}

// Writes the start values directly instead of through DoGoto, so no callback fires.
void TweenManager::SilentRewindChildren(Core& seq) {
    for (std::size_t i = seq.x->items.size(); i-- > 0;) {
        Core* child = Alive(seq.x->items[i].child);
        // A child that never started has not read its start value, so there is nothing to write
        // back.
        if (!child || !child->started) continue;
        child->pos = 0;
        child->k = 0;
        child->complete = false;
        // Lets onStart and onPlay fire again in the next loop.
        child->playedOnce = false;
        if (child->kind == Kind::Sequence) {
            SilentRewindChildren(*child);
            child->x->resting = true;
        } else if (!(child->hasLink && LinkDead(*child))) {
            ApplyValue(*child);
        }
    }
}

// Start order matters here: if one child moves a value from 0 to 5 and the next moves it on to 10,
// the second must read 5 as its start.
void TweenManager::SilentCompleteChildren(Core& seq) {
    for (auto& item : seq.x->items) {
        Core* child = Alive(item.child);
        if (!child) continue;
        if (!child->started) Startup(*child);
        child->pos = child->duration;
        child->k = child->x->loops;
        child->complete = true;
        if (child->kind == Kind::Sequence) {
            SilentCompleteChildren(*child);
            child->x->resting = true;
        } else if (!(child->hasLink && LinkDead(*child))) {
            ApplyValue(*child);
        }
    }
}

void TweenManager::AddToSequence(Core& seq, Core& child, float start, bool prepend) {
    if (seq.kind != Kind::Sequence || seq.locked) {
        Log("tween: a sequence is filled before its first update; the addition is ignored");
        return;
    }
    // A ring of parents would keep Root() climbing forever.
    for (Core* a = &seq; a; a = a->parent == kNone ? nullptr : Alive(a->parent))
        if (a == &child) {
            Log("tween: a sequence cannot contain itself");
            return;
        }
    if (child.parent != kNone || child.locked) {
        Log("tween: a tween that has a parent or has already played cannot join a sequence");
        return;
    }
    child.parent = seq.index;
    child.x->autoKill = false;
    // From here on the parent's playhead is the child's clock, so its own speed, pause and delay
    // are reset.
    child.timeScale = 1;
    child.playing = true;
    child.group = seq.group;
    child.x->delay = 0;
    child.x->delayElapsed = 0;
    child.delayComplete = true;
    // An endless child would give the sequence no length, so it plays once.
    if (child.x->loops < 0) child.x->loops = 1;
    // Makes the next Flush drop the child from active_, as it now has a parent.
    compactActive_ = true;
    const float full = std::max(0.0f, child.FullDuration());
    if (prepend) {
        // Prepending a child of length 2 with start 0.5 shifts the existing items by 2.5.
        for (auto& item : seq.x->items) item.start += start + full;
        seq.x->seqDuration += start + full;
        seq.x->lastJoin = start;
    } else {
        seq.x->lastJoin = start;
        seq.x->seqDuration = std::max(seq.x->seqDuration, start + full);
    }
    // Items may be added in any order of time; Lock sorts them by start before they are driven.
    seq.x->items.push_back({start, child.index, seq.x->nextOrder++, {}});
    seq.duration = seq.x->seqDuration;
}

}  // namespace engine
