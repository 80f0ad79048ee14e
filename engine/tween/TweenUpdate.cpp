// Advancing tweens: the update of a group with its fast path for plain values, the clock of
// one tween through delays, loops and completion, and what a move of the playhead fires.
#include <algorithm>

#include "engine/tween/TweenInternal.h"

namespace engine {

using tween_detail::EasedFraction;
using tween_detail::IncrementalCycles;
using tween_detail::Kind;
using tween_detail::kMinStep;
using tween_detail::kNone;
using tween_detail::Leg;
using tween_detail::PlainValue;
using tween_detail::RunsPlainly;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

void TweenManager::Update(UpdateGroup group, float seconds) {
    if (group == UpdateGroup::Unscaled) seconds = std::min(seconds, settings_.maxUnscaledStep);
    ++depth_;
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        Core& c = *active_[i];
        if (RunsPlainly(c, group)) {
            const float step = seconds * c.timeScale;
            if (step < kMinStep) continue;
            const float p = c.pos + step;
            if (p >= c.duration) {
                Advance(c, step);  // a cycle ends: loops, completion and their callbacks
                continue;
            }
            c.pos = p;
            if (c.valueKind == ValueKind::Float && !c.ownsValue) {
                // ApplyValue's evaluation, without its dispatch, for the most common tween.
                const float v = PlainValue(c, 0, IncrementalCycles(c), EasedFraction(c));
                c.setter(&v);
            } else {
                ApplyValue(c);
            }
            continue;
        }
        UpdateOther(c, group, seconds);
    }
    --depth_;
    Flush();
}

// Every other tween in the list: nested or of another group (skipped), paused, not yet
// locked, linked, with callbacks, or not a plain value.
void TweenManager::UpdateOther(Core& c, UpdateGroup group, float seconds) {
    if (!c.alive || c.parent != kNone || c.group != group || !c.playing) return;
    if (!c.locked) {
        Lock(c);
        if (c.kind == Kind::Sequence && c.x->items.empty()) {
            KillCore(c);
            return;
        }
    }
    if (c.hasLink && LinkDead(c)) {
        KillCore(c);
        return;
    }
    const float step = seconds * c.timeScale;
    if (step >= kMinStep) Advance(c, step);
}

void TweenManager::Lock(Core& c) {
    if (c.locked) return;
    c.locked = true;
    if (c.kind != Kind::Sequence) return;
    if (c.x->delay > 0 && !c.x->oneTimeDelay) {
        for (auto& item : c.x->items) item.start += c.x->delay;
        c.x->seqDuration += c.x->delay;
        c.x->lastJoin += c.x->delay;
        c.x->delay = 0;
        c.delayComplete = true;
    }
    std::stable_sort(c.x->items.begin(), c.x->items.end(),
                     [](const tween_detail::SequenceItem& a, const tween_detail::SequenceItem& b) {
                         return a.start < b.start;
                     });
    c.duration = c.x->seqDuration;
    for (auto& item : c.x->items)
        if (Core* child = Alive(item.child)) Lock(*child);
}

void TweenManager::Advance(Core& c, float step) {
    if (!c.backwards && !c.delayComplete) {
        c.x->delayElapsed += step;
        if (c.x->delayElapsed < c.x->delay) return;
        step = c.x->delayElapsed - c.x->delay;
        c.x->delayElapsed = c.x->delay;
        c.delayComplete = true;
    }
    float d = c.duration;
    float p = c.pos;
    int k = c.k;
    if (d <= 0) {
        if (c.backwards) {
            p = 0, k = 0;
        } else {
            p = 0;
            k = c.x->loops < 0 ? k + 1 : c.x->loops;
        }
    } else if (!c.backwards) {
        p += step;
        while (p >= d && (c.x->loops < 0 || k < c.x->loops)) {
            p -= d;
            ++k;
        }
        if (c.x->loops >= 0 && k >= c.x->loops) p = d, k = c.x->loops;
    } else {
        if (p >= d && k > 0) {
            p = d;
            --k;
        }
        p -= step;
        if (p >= d) p = std::nextafter(d, 0.0f);
        while (p < 0 && k > 0) {
            p += d;
            --k;
        }
        if (p < 0) p = 0, k = 0;
    }
    DoGoto(c, p, k, c.backwards, Mode::Update);
}

// Moves `c` to (newPos, newK), applying its value or its children, and fires the callbacks of
// an update in their order. Answers false when a callback killed or redirected the tween.
bool TweenManager::DoGoto(Core& c, float newPos, int newK, bool backwardMotion, Mode mode) {
    const std::uint32_t gen = GenerationOf(c);
    const std::uint32_t epoch = c.x->epoch;
    auto ours = [&] { return c.alive && GenerationOf(c) == gen && c.x->epoch == epoch; };
    const float prevPos = c.pos;
    const int prevK = c.k;
    const bool wasComplete = c.complete;
    const bool topLevel = c.parent == kNone;

    if (!c.started) Startup(c);
    if (mode == Mode::Update && !c.playedOnce) {
        c.playedOnce = true;
        Fire(c, &tween_detail::TweenExtras::onStart);
        if (!ours()) return false;
        Fire(c, &tween_detail::TweenExtras::onPlay);
        if (!ours()) return false;
    }
    c.pos = newPos;
    c.k = newK;
    c.complete = c.x->loops >= 0 && newK >= c.x->loops && (c.duration <= 0 || newPos >= c.duration);
    const bool atStart = newPos <= 0 && newK == 0;
    bool pausedAtEnd = false;
    if (topLevel && mode == Mode::Update &&
        ((c.complete && !backwardMotion) || (backwardMotion && atStart))) {
        pausedAtEnd = true;
        c.playing = false;
    }

    if (c.kind == Kind::Tweener) {
        if (c.hasLink && LinkDead(c)) {
            KillCore(Root(c));
            return false;
        }
        ApplyValue(c);
    } else if (!ApplyTimeline(c, prevPos, prevK, backwardMotion, mode) || !ours()) {
        return false;
    }

    if (mode == Mode::Update) {
        Fire(c, &tween_detail::TweenExtras::onUpdate);
        if (!ours()) return false;
        const bool moved = !(prevPos <= 0 && prevK == 0);
        if (backwardMotion && atStart && moved) {
            Fire(c, &tween_detail::TweenExtras::onRewind);
            if (!ours()) return false;
        }
        int steps = backwardMotion ? Leg(prevPos, prevK, c.duration) - Leg(newPos, newK, c.duration)
                                   : newK - prevK;
        for (int i = 0; i < steps; ++i) {
            Fire(c, &tween_detail::TweenExtras::onStepComplete);
            if (!ours()) return false;
        }
        if (c.complete && !wasComplete && !backwardMotion) {
            Fire(c, &tween_detail::TweenExtras::onComplete);
            if (!ours()) return false;
        }
        if (topLevel) FinishTopLevel(c, pausedAtEnd, gen, epoch);
    }
    return ours();
}

// After an update of a top-level tween: auto-kill at completion, or the pause callback when it
// stopped at an end (unless a callback set it playing again).
void TweenManager::FinishTopLevel(Core& c, bool pausedAtEnd, std::uint32_t gen,
                                  std::uint32_t epoch) {
    if (!c.alive || GenerationOf(c) != gen || c.x->epoch != epoch) return;
    if (c.complete && c.x->autoKill) {
        KillCore(c);
        return;
    }
    if (pausedAtEnd && !c.playing) Fire(c, &tween_detail::TweenExtras::onPause);
}

bool TweenManager::LinkDead(const Core& c) const {
    return ObjectRegistry::Find(c.x->link) == nullptr;
}

TweenManager::Core& TweenManager::Root(Core& c) {
    Core* r = &c;
    while (r->parent != kNone) {
        Core* p = Alive(r->parent);
        if (!p) break;
        r = p;
    }
    return *r;
}

}  // namespace engine
