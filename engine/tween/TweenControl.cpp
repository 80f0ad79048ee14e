// Control of a running tween: callbacks, play and pause, direction, rewind, completion, going
// to a time, and changing its start and end values.
#include <algorithm>

#include "engine/app/Log.h"
#include "engine/tween/TweenInternal.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using tween_detail::Leg;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

// depth_ is raised around the call because killed tweens are freed only when no update or callback
// is in progress. Afterwards the callback goes back only if its place is still empty, so one set
// during the call wins.
void TweenManager::Fire(Core& c, TweenCallback tween_detail::TweenExtras::*callback) {
    if (!(c.x.get()->*callback)) return;
    // Moved out while it runs: the callback may replace itself or kill its tween.
    TweenCallback cb = std::move(c.x.get()->*callback);
    ++depth_;
    cb();
    --depth_;
    if (!(c.x.get()->*callback)) c.x.get()->*callback = std::move(cb);
}

// Returns whether the flag changed; a repeated request fires nothing. The epoch moves before the
// callback runs, so an update in progress can tell that it was redirected.
bool TweenManager::SetPlaying(Core& c, bool playing) {
    if (c.playing == playing) return false;
    c.playing = playing;
    ++c.x->epoch;
    if (playing) {
        // Before playedOnce is set, the first onPlay is still to come from the update, so firing
        // here would double it.
        if (c.playedOnce) Fire(c, &tween_detail::TweenExtras::onPlay);
    } else {
        Fire(c, &tween_detail::TweenExtras::onPause);
    }
    return true;
}

void TweenManager::Play(Core& c) {
    if (c.parent != kNone || c.playing) return;
    // Room means distance left in the current direction: backwards there is none at pos 0 of cycle
    // 0, forwards none once complete.
    const bool room = c.backwards ? !(c.pos <= 0 && c.k == 0) : !c.complete;
    if (room) SetPlaying(c, true);
}

void TweenManager::Pause(Core& c) {
    if (c.parent != kNone) return;
    SetPlaying(c, false);
}

void TweenManager::PlayForward(Core& c) {
    if (c.parent != kNone || c.complete) return;
    if (c.backwards) {
        c.backwards = false;
        ++c.x->epoch;
    }
    SetPlaying(c, true);
}

void TweenManager::PlayBackwards(Core& c) {
    if (c.parent != kNone) return;
    if (!c.backwards) {
        c.backwards = true;
        ++c.x->epoch;
    }
    // At the very start the direction still flips, but playback does not begin.
    if (!(c.pos <= 0 && c.k == 0)) SetPlaying(c, true);
}

void TweenManager::Rewind(Core& c, bool includeDelay, bool pauseAfter) {
    if (c.parent != kNone) return;
    Lock(c);
    ++c.x->epoch;
    // A tween that never ran needs its start value before ApplyValue can write it.
    if (!c.started) Startup(c);
    // Must be read before the clock is zeroed; onRewind depends on it, while onUpdate fires either
    // way.
    const bool moved = !(c.pos <= 0 && c.k == 0);
    c.pos = 0;
    c.k = 0;
    c.complete = false;
    c.playedOnce = false;
    c.x->delayElapsed = 0;
    // With a delay of 0.5, includeDelay makes the tween wait again; without it the delay counts as
    // passed.
    c.delayComplete = includeDelay ? c.x->delay <= 0 : true;
    // A callback may kill this tween, and alive alone could then describe a new tween in the same
    // slot.
    const std::uint32_t gen = GenerationOf(c);
    if (c.kind == Kind::Sequence) {
        SilentRewindChildren(c);
        c.x->resting = true;
    } else if (!(c.hasLink && LinkDead(c))) {
        ApplyValue(c);
    }
    Fire(c, &tween_detail::TweenExtras::onUpdate);
    if (!c.alive || GenerationOf(c) != gen) return;
    if (moved) Fire(c, &tween_detail::TweenExtras::onRewind);
    if (!c.alive || GenerationOf(c) != gen) return;
    if (pauseAfter) SetPlaying(c, false);
}

void TweenManager::Complete(Core& c, bool withCallbacks) {
    // An endless tween has no end to jump to.
    if (c.parent != kNone || c.x->loops < 0 || c.complete) return;
    Lock(c);
    ++c.x->epoch;
    c.delayComplete = true;
    c.x->delayElapsed = c.x->delay;
    if (withCallbacks) {
        const bool wasBackwards = c.backwards;
        c.backwards = false;
        const std::uint32_t gen = GenerationOf(c);
        DoGoto(c, c.duration, c.x->loops, false, Mode::Update);
        // The old direction returns only if the tween ended up stopped; one that a callback set
        // playing keeps its own.
        if (c.alive && GenerationOf(c) == gen && !c.playing) c.backwards = wasBackwards;
        return;
    }
    if (!c.started) Startup(c);
    c.pos = c.duration;
    c.k = c.x->loops;
    c.complete = true;
    const bool wasPlaying = c.playing;
    // Cleared directly, not through SetPlaying, so that onPause comes after onComplete, and only
    // if the tween survives.
    c.playing = false;
    if (c.kind == Kind::Sequence) {
        SilentCompleteChildren(c);
        c.x->resting = true;
    } else if (!(c.hasLink && LinkDead(c))) {
        ApplyValue(c);
    }
    const std::uint32_t gen = GenerationOf(c);
    // Taken after this call's own bumps, so any later difference means a callback issued a control
    // call and the remaining steps must be dropped.
    const std::uint32_t epoch = ++c.x->epoch;
    auto ours = [&] { return c.alive && GenerationOf(c) == gen && c.x->epoch == epoch; };
    Fire(c, &tween_detail::TweenExtras::onUpdate);
    if (!ours()) return;
    Fire(c, &tween_detail::TweenExtras::onComplete);
    if (!ours()) return;
    if (c.x->autoKill)
        KillCore(c);
    else if (wasPlaying && !c.playing)
        Fire(c, &tween_detail::TweenExtras::onPause);
}

void TweenManager::GotoTime(Core& c, float seconds, bool andPlay) {
    if (c.parent != kNone) return;
    Lock(c);
    ++c.x->epoch;
    const float full = c.FullDuration();
    seconds = std::max(0.0f, full >= 0 ? std::min(seconds, full) : seconds);
    const float d = c.duration;
    float pos;
    int k;
    if (d <= 0) {
        pos = 0;
        k = c.x->loops < 0 ? 0 : c.x->loops;
    } else if (full >= 0 && seconds >= full) {
        // The exact end stays in the last cycle: with duration 2 and 3 loops, 6 seconds gives pos
        // 2 and k 3, not pos 0.
        pos = d, k = c.x->loops;
    } else {
        // With duration 2 and 3 loops, 5 seconds gives k 2 and pos 1.
        k = static_cast<int>(std::floor(seconds / d));
        pos = seconds - static_cast<float>(k) * d;
    }
    const float now = static_cast<float>(c.k) * d + c.pos;
    const bool wasComplete = c.complete;
    c.delayComplete = true;
    c.x->delayElapsed = c.x->delay;
    const std::uint32_t gen = GenerationOf(c);
    DoGoto(c, pos, k, seconds < now, Mode::Silent);
    if (!c.alive || GenerationOf(c) != gen) return;
    Fire(c, &tween_detail::TweenExtras::onUpdate);
    if (!c.alive || GenerationOf(c) != gen) return;
    if (c.complete && !wasComplete) Fire(c, &tween_detail::TweenExtras::onComplete);
    if (!c.alive || GenerationOf(c) != gen) return;
    if (andPlay)
        Play(c);
    else
        SetPlaying(c, false);
}

void TweenManager::ChangeValues(Core& c, const float* start, const float* end, int dims,
                                float duration, bool snapStart) {
    const bool plain = c.valueKind != ValueKind::Path && c.valueKind != ValueKind::Punch;
    if (c.kind != Kind::Tweener || !plain || dims != c.dims) {
        Log("tween: ChangeValues with a value of another type is ignored");
        return;
    }
    ++c.x->epoch;
    if (start) {
        // Four floats are copied whatever dims is, so callers must pass arrays of four, and the
        // same holds for end.
        std::copy(start, start + 4, c.start);
        c.x->startSet = true;
    }
    if (end) std::copy(end, end + 4, c.x->end);
    if (duration > 0) c.duration = duration;
    if (snapStart) {
        ReadStart(c);
        c.x->startSet = true;
    }
    // Without a known start there is nothing to measure the change from yet.
    if (c.started || c.x->startSet) RecomputeChange(c);
    // Only the clock restarts; direction, delay and the playing flag stay as they were.
    c.pos = 0;
    c.k = 0;
    c.complete = false;
}

}  // namespace engine
