#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Assert.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

namespace {

constexpr float kMinStep = 1e-6f;

// Managers by slot, so that a handle outliving its manager finds nothing.
struct ManagerRegistry {
    std::vector<TweenManager*> managers{nullptr};  // slot 0 names nothing
    std::vector<std::uint16_t> generations{0};
};
ManagerRegistry& Registry() {
    static ManagerRegistry r;
    return r;
}

// The cycle a (pos, k) pair lies in: at the very end of a cycle k already counts it.
int Leg(float pos, int k, float duration) {
    return (pos >= duration && k > 0) ? k - 1 : k;
}

Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

// A top-level tween of `group` playing forward after its start, with no callbacks and no link:
// inside a cycle an update only moves its clock and writes its value.
bool RunsPlainly(const TweenCore& c, UpdateGroup group) {
    return c.alive && c.playing && c.locked && c.simple && c.started && c.playedOnce &&
           c.delayComplete && !c.backwards && c.parent == kNone && c.group == group;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life of the manager and of pooled tweens.

TweenManager::TweenManager(TweenSettings settings) : settings_(settings) {
    ManagerRegistry& r = Registry();
    std::size_t slot = 1;
    while (slot < r.managers.size() && r.managers[slot]) ++slot;
    if (slot == r.managers.size()) {
        r.managers.push_back(nullptr);
        r.generations.push_back(0);
    }
    r.managers[slot] = this;
    if (++r.generations[slot] == 0) r.generations[slot] = 1;
    registrySlot_ = static_cast<std::uint16_t>(slot);
    registryGeneration_ = r.generations[slot];
}

TweenManager::~TweenManager() {
    ManagerRegistry& r = Registry();
    r.managers[registrySlot_] = nullptr;
}

TweenManager& TweenManager::Install(App& app, TweenSettings settings) {
    TweenManager& m = app.AddSystem(std::make_unique<TweenManager>(settings));
    App* a = &app;
    app.AddHook(Stage::FixedTweens, [&m] { m.Update(UpdateGroup::Physics, Time::fixedDeltaTime); });
    app.AddHook(Stage::FrameTweens, [&m, a] {
        m.Update(UpdateGroup::Scaled, a->time().deltaTime);
        m.Update(UpdateGroup::Unscaled, a->time().unscaledDeltaTime);
    });
    return m;
}

TweenManager* TweenManager::Current() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<TweenManager>() : nullptr;
}

TweenManager* TweenManager::FromId(TweenId id) {
    ManagerRegistry& r = Registry();
    if (id.manager == 0 || id.manager >= r.managers.size()) return nullptr;
    if (r.generations[id.manager] != id.managerGeneration) return nullptr;
    return r.managers[id.manager];
}

TweenManager::Core* TweenManager::Resolve(TweenId id) {
    return cores_.Find({id.index, id.generation});
}

TweenManager::Core* TweenManager::Alive(std::uint32_t index) {
    return cores_.IsLive(index) ? &cores_.At(index) : nullptr;
}

TweenId TweenManager::IdOf(const Core& c) const {
    return {registrySlot_, registryGeneration_, c.index, GenerationOf(c)};
}

TweenManager::Core& TweenManager::Allocate(Kind kind) {
    std::unique_ptr<tween_detail::TweenExtras> extras;
    if (!pool_.empty()) {
        extras = std::move(pool_.back());
        pool_.pop_back();
    } else {
        extras = std::make_unique<tween_detail::TweenExtras>();
    }
    const std::uint32_t index = cores_.Insert().index;
    Core& c = cores_.At(index);
    c.index = index;
    c.x = std::move(extras);
    c.alive = true;
    c.kind = kind;
    c.ease = kind == Kind::Sequence ? Ease::Linear : settings_.defaultEase;
    c.x->autoKill = settings_.defaultAutoKill;
    c.x->recyclable = settings_.defaultRecyclable;
    active_.push_back(&c);
    return c;
}

Tween TweenManager::Make(ValueKind kind, int dims, const float* end, float duration,
                         tween_detail::RawGetter getter, tween_detail::RawSetter setter) {
    Core& c = Allocate(Kind::Tweener);
    c.valueKind = kind;
    c.dims = static_cast<std::uint8_t>(dims);
    std::copy(end, end + 4, c.x->end);
    c.duration = duration > 0 ? duration : 0;
    c.x->getter = std::move(getter);
    c.setter = std::move(setter);
    UpdateSimple(c);
    return Tween(IdOf(c));
}

Tween TweenManager::MakeOwned(ValueKind kind, int dims, const float* from, const float* to,
                              float duration, tween_detail::RawSetter setter) {
    Tween t = Make(kind, dims, to, duration, {}, std::move(setter));
    Core& c = *Resolve(t.id());
    c.ownsValue = true;
    std::copy(from, from + 4, c.x->own);
    return t;
}

Tween TweenManager::MakePath(std::span<const Vec3> waypoints, float duration, PathOptions options,
                             tween_detail::RawGetter getter, tween_detail::RawSetter setter) {
    float end[4] = {};
    if (!waypoints.empty()) {
        Vec3 last = waypoints.back();
        end[0] = last.x, end[1] = last.y, end[2] = last.z;
    }
    Tween t = Make(ValueKind::Path, 3, end, duration, std::move(getter), std::move(setter));
    Core& c = *Resolve(t.id());
    c.x->waypoints.assign(waypoints.begin(), waypoints.end());
    c.x->pathType = options.type;
    c.x->resolution = std::max(1, options.resolution);
    return t;
}

Tween TweenManager::MakePunch(Vec3 punch, float duration, int vibrato, float elasticity,
                              tween_detail::RawGetter getter, tween_detail::RawSetter setter) {
    float end[4] = {punch.x, punch.y, punch.z, 0};
    Tween t = Make(ValueKind::Punch, 3, end, duration, std::move(getter), std::move(setter));
    Core& c = *Resolve(t.id());
    c.x->vibrato = vibrato;
    c.x->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    c.ease = Ease::Linear;
    return t;
}

void TweenManager::MarkRotation(Tween t, RotationMode mode) {
    if (Core* c = Resolve(t.id())) {
        c->x->isRotation = true;
        c->x->rotation = mode;
    }
}

Sequence TweenManager::NewSequence() {
    Core& c = Allocate(Kind::Sequence);
    c.valueKind = ValueKind::Float;
    return Sequence(IdOf(c));
}

void TweenManager::UpdateSimple(Core& c) {
    c.simple = c.kind == Kind::Tweener && !c.hasLink && !c.x->HasCallbacks();
}

void TweenManager::CheckEndOfFrame() const {
    YORUNGE_ASSERT(depth_ == 0,
                   "a tween update or callback is still in progress after the "
                   "frame: an exception left it; let no exception leave a tween callback");
    for (std::uint32_t i = 0; i < cores_.slotCount(); ++i) {
        if (!cores_.IsLive(i)) continue;
        const Core& c = cores_.At(i);
        YORUNGE_ASSERT(c.alive && c.x, "tween slot ", i,
                       " is live in the slot map but its "
                       "core is not: tweens are made and killed only through the manager");
        if (!c.x->hasTarget || c.hasLink) continue;
        YORUNGE_ASSERT(ObjectRegistry::Find(c.x->target) != nullptr, "a tween of object ",
                       c.x->target.index, ":", c.x->target.generation,
                       " outlives it and will "
                       "write into it: bind the tween to its target (BindTween, or SetLink "
                       "beside SetTarget), or Kill(target) before the target is destroyed");
    }
}

std::size_t TweenManager::ActiveCount() const {
    return cores_.size();
}

void TweenManager::Flush() {
    if (depth_ > 0) return;
    if (compactActive_) {
        std::erase_if(active_, [](const Core* c) { return !c->alive || c->parent != kNone; });
        compactActive_ = false;
    }
    for (std::uint32_t index : dead_) {
        std::unique_ptr<tween_detail::TweenExtras> extras = std::move(cores_.At(index).x);
        cores_.Free(index);
        if (extras->recyclable) {
            extras->Reset();
            pool_.push_back(std::move(extras));
        }
    }
    dead_.clear();
}

void TweenManager::KillCore(Core& c) {
    if (!c.alive) return;
    c.alive = false;
    ++c.x->epoch;
    cores_.Retire(cores_.KeyOf(c.index));  // handles answer "gone" at once; freed by Flush
    compactActive_ = true;
    dead_.push_back(c.index);
    ++depth_;
    if (c.kind == Kind::Sequence)
        for (const auto& item : c.x->items)
            if (Core* child = Alive(item.child)) KillCore(*child);
    Fire(c, &tween_detail::TweenExtras::onKill);
    --depth_;
    // Freed by the caller's Flush: the code that killed it may still read it.
}

int TweenManager::Kill(ObjectId target, bool complete) {
    int n = 0;
    ++depth_;
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        Core* c = active_[i];
        if (!c->alive || c->parent != kNone || !c->x->hasTarget || !(c->x->target == target))
            continue;
        ++n;
        if (complete) Complete(*c, false);
        KillCore(*c);
    }
    --depth_;
    Flush();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    ++depth_;
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        Core* c = active_[i];
        if (!c->alive || c->parent != kNone) continue;
        ++n;
        if (complete) Complete(*c, false);
        KillCore(*c);
    }
    --depth_;
    Flush();
    return n;
}

int TweenManager::CountTweens(ObjectId target, bool onlyPlaying) const {
    int n = 0;
    for (const Core* c : active_) {
        if (c->alive && c->parent == kNone && c->x->hasTarget && c->x->target == target &&
            (!onlyPlaying || c->playing))
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Updates.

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
                // Inside cycle k, so its leg is k: ApplyValue spelled out for one float.
                const bool mirrored = c.loopType == LoopType::Yoyo && (c.k & 1) != 0;
                const float e = EaseValue(c.ease, mirrored ? c.duration - p : p, c.duration,
                                          c.overshoot, c.period);
                const float cycles =
                    c.loopType == LoopType::Incremental ? static_cast<float>(c.k) : 0.0f;
                const float v = c.start[0] + c.change[0] * cycles + c.change[0] * e;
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

bool TweenManager::ApplyTimeline(Core& seq, float prevPos, int prevK, bool backwardMotion,
                                 Mode mode) {
    const float d = seq.duration;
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
            if (!yoyo) SilentRewindChildren(seq);
            ok = ApplySegment(seq, 0, leg == legNew ? seq.pos : d, leg, !yoyo, mode);
        }
    } else {
        ok = ApplySegment(seq, prevPos, 0, legOld, true, mode);
        for (int leg = legOld - 1; ok && leg >= legNew; --leg) {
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
    auto ours = [&] { return seq.alive && GenerationOf(seq) == gen && seq.x->epoch == epoch; };
    // Fires the callback at item i. It is moved out while it runs (it may change the sequence)
    // and put back unless the item was replaced meanwhile; false once the sequence is gone.
    // An empty callback (inserted as nullptr) only marks its time on the timeline.
    auto fire = [&](std::size_t i) {
        if (!seq.x->items[i].callback) return true;
        ++depth_;
        TweenCallback cb = std::move(seq.x->items[i].callback);
        cb();
        if (i < seq.x->items.size() && !seq.x->items[i].callback)
            seq.x->items[i].callback = std::move(cb);
        --depth_;
        return ours();
    };
    const std::size_t n = seq.x->items.size();
    if (t1 >= t0) {
        for (std::size_t i = 0; i < n; ++i) {
            auto& item = seq.x->items[i];
            const float s = item.start;
            if (item.child == kNone) {
                if (mode == Mode::Update && (fromInclusive ? t0 <= s : t0 < s) && s <= t1 &&
                    !fire(i))
                    return false;
                continue;
            }
            Core* child = Alive(item.child);
            if (!child) continue;
            const float fd = std::max(0.0f, child->FullDuration());
            if (s > t1 || s + fd < t0) continue;
            if (!ChildGoto(*child, std::min(t1 - s, fd), false, false, mode) || !ours())
                return false;
        }
    } else {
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
    if (beforeStart || (localTime <= 0 && d > 0)) {
        pos = 0, k = 0;
    } else if (localTime >= fd) {
        pos = d, k = child.x->loops;
    } else {
        k = static_cast<int>(std::floor(localTime / d));
        pos = localTime - static_cast<float>(k) * d;
    }
    if (child.started && (child.playedOnce || mode == Mode::Silent) && pos == child.pos &&
        k == child.k)
        return true;
    DoGoto(child, pos, k, backwardMotion, mode);
    return true;
}

void TweenManager::SilentRewindChildren(Core& seq) {
    for (std::size_t i = seq.x->items.size(); i-- > 0;) {
        Core* child = Alive(seq.x->items[i].child);
        if (!child || !child->started) continue;
        child->pos = 0;
        child->k = 0;
        child->complete = false;
        child->playedOnce = false;
        if (child->kind == Kind::Sequence) {
            SilentRewindChildren(*child);
            child->x->resting = true;
        } else if (!(child->hasLink && LinkDead(*child))) {
            ApplyValue(*child);
        }
    }
}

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

// ---------------------------------------------------------------------------------------------
// Values.

void TweenManager::ReadStart(Core& c) {
    if (c.ownsValue)
        std::copy(c.x->own, c.x->own + 4, c.start);
    else if (c.x->getter)
        c.x->getter(c.start);
}

void TweenManager::RecomputeChange(Core& c) {
    for (int i = 0; i < 4; ++i) {
        float diff = c.x->end[i] - c.start[i];
        if (c.x->isRotation && c.x->rotation == RotationMode::Shortest)
            diff = std::remainder(diff, 360.0f);
        c.change[i] = diff;
    }
}

namespace {

Vec3 CurvePoint(const std::vector<Vec3>& pts, PathType type, float u) {
    const std::size_t n = pts.size();
    if (n == 1 || u <= 0) return pts.front();
    if (u >= 1) return pts.back();
    const int segs = static_cast<int>(n) - 1;
    float f = u * static_cast<float>(segs);
    int i = std::min(static_cast<int>(f), segs - 1);
    float t = f - static_cast<float>(i);
    const Vec3& b = pts[i];
    const Vec3& c = pts[i + 1];
    if (type == PathType::Linear) return b + (c - b) * t;
    // Open path: before the first point stands the second; after the last, the last point
    // mirrored past its neighbour.
    Vec3 a = i == 0 ? pts[1] : pts[i - 1];
    Vec3 d = i + 2 < static_cast<int>(n) ? pts[i + 2] : pts[n - 1] + (pts[n - 1] - pts[n - 2]);
    float t2 = t * t, t3 = t2 * t;
    return ((-a + b * 3 - c * 3 + d) * t3 + (a * 2 - b * 5 + c * 4 - d) * t2 + (-a + c) * t +
            b * 2) *
           0.5f;
}

}  // namespace

void TweenManager::Startup(Core& c) {
    c.started = true;
    if (c.kind == Kind::Sequence) return;
    if (!c.x->startSet) ReadStart(c);
    if (c.x->relative && c.valueKind != ValueKind::Punch && c.valueKind != ValueKind::Path)
        for (int i = 0; i < 4; ++i) c.x->end[i] += c.start[i];
    RecomputeChange(c);
    const Vec3 start = ToVec3(c.start);
    if (c.valueKind == ValueKind::Path) {
        c.x->points.clear();
        if (c.x->waypoints.empty() || Vec3::Distance(c.x->waypoints.front(), start) > 1e-5f)
            c.x->points.push_back(start);
        c.x->points.insert(c.x->points.end(), c.x->waypoints.begin(), c.x->waypoints.end());
        const std::size_t samples = c.x->points.size() * static_cast<std::size_t>(c.x->resolution);
        c.x->lengths.assign(samples + 1, 0.0f);
        Vec3 prev = CurvePoint(c.x->points, c.x->pathType, 0);
        for (std::size_t j = 1; j <= samples; ++j) {
            Vec3 p = CurvePoint(c.x->points, c.x->pathType,
                                static_cast<float>(j) / static_cast<float>(samples));
            c.x->lengths[j] = c.x->lengths[j - 1] + Vec3::Distance(prev, p);
            prev = p;
        }
        c.x->pathLength = c.x->lengths.back();
    } else if (c.valueKind == ValueKind::Punch) {
        const Vec3 punch = ToVec3(c.x->end);
        const float strength = punch.Length();
        const Vec3 dir = strength > 0 ? punch / strength : Vec3{};
        const int n = std::max(2, static_cast<int>(static_cast<float>(c.x->vibrato) * c.duration));
        const float nf = static_cast<float>(n);
        c.x->segmentEnds.resize(n);
        c.x->segmentTargets.resize(n);
        float t = 0;
        for (int i = 0; i < n; ++i) {
            t += 2 * c.duration * static_cast<float>(i + 1) / (nf * (nf + 1));
            c.x->segmentEnds[i] = i == n - 1 ? c.duration : t;
            const float fade = strength * (1 - static_cast<float>(i) / nf);
            if (i == 0)
                c.x->segmentTargets[i] = start + punch;
            else if (i == n - 1)
                c.x->segmentTargets[i] = start;
            else if (i % 2 != 0)
                c.x->segmentTargets[i] = start - dir * (fade * c.x->elasticity);
            else
                c.x->segmentTargets[i] = start + dir * fade;
        }
    }
}

float TweenManager::EasedFraction(const Core& c) const {
    const float d = c.duration;
    if (d <= 0) return c.k > 0 ? 1.0f : 0.0f;
    const int leg = Leg(c.pos, c.k, d);
    const float p = (c.loopType == LoopType::Yoyo && leg % 2 != 0) ? d - c.pos : c.pos;
    return EaseValue(c.ease, p, d, c.overshoot, c.period);
}

void TweenManager::ApplyValue(Core& c) {
    const float e = EasedFraction(c);
    float out[4] = {};
    switch (c.valueKind) {
        case ValueKind::Float:
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Color:
        case ValueKind::Int: {
            const int leg = c.loopType == LoopType::Incremental ? Leg(c.pos, c.k, c.duration) : 0;
            const float cycles = static_cast<float>(leg);
            for (int i = 0; i < c.dims; ++i)
                out[i] = c.start[i] + c.change[i] * cycles + c.change[i] * e;
            if (c.valueKind == ValueKind::Int) out[0] = std::nearbyint(out[0]);
            break;
        }
        case ValueKind::Path: {
            float u = std::clamp(e, 0.0f, 1.0f);
            if (c.x->pathLength > 0 && u > 0 && u < 1) {
                const float target = u * c.x->pathLength;
                auto it = std::upper_bound(c.x->lengths.begin(), c.x->lengths.end(), target);
                const std::size_t samples = c.x->lengths.size() - 1;
                std::size_t j = std::min<std::size_t>(
                    static_cast<std::size_t>(it - c.x->lengths.begin()) - 1, samples - 1);
                const float seg = c.x->lengths[j + 1] - c.x->lengths[j];
                const float frac = seg > 0 ? (target - c.x->lengths[j]) / seg : 0;
                u = (static_cast<float>(j) + frac) / static_cast<float>(samples);
            }
            Vec3 p = CurvePoint(c.x->points, c.x->pathType, u);
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
        case ValueKind::Punch: {
            const float t = std::clamp(e * c.duration, 0.0f, c.duration);
            std::size_t i = 0;
            while (i + 1 < c.x->segmentEnds.size() && t > c.x->segmentEnds[i]) ++i;
            const float segStart = i == 0 ? 0 : c.x->segmentEnds[i - 1];
            const float segLen = c.x->segmentEnds[i] - segStart;
            const float f = segLen > 0 ? std::clamp((t - segStart) / segLen, 0.0f, 1.0f) : 1;
            const float q = -f * (f - 2);
            const Vec3 from = i == 0 ? ToVec3(c.start) : c.x->segmentTargets[i - 1];
            const Vec3 p = from + (c.x->segmentTargets[i] - from) * q;
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
    }
    if (c.ownsValue) std::copy(out, out + 4, c.x->own);
    if (c.setter) c.setter(out);
}

// ---------------------------------------------------------------------------------------------
// Control.

void TweenManager::Fire(Core& c, TweenCallback tween_detail::TweenExtras::*callback) {
    if (!(c.x.get()->*callback)) return;
    // Moved out while it runs: the callback may replace itself or kill its tween.
    TweenCallback cb = std::move(c.x.get()->*callback);
    ++depth_;
    cb();
    --depth_;
    if (!(c.x.get()->*callback)) c.x.get()->*callback = std::move(cb);
}

bool TweenManager::SetPlaying(Core& c, bool playing) {
    if (c.playing == playing) return false;
    c.playing = playing;
    ++c.x->epoch;
    if (playing) {
        if (c.playedOnce) Fire(c, &tween_detail::TweenExtras::onPlay);
    } else {
        Fire(c, &tween_detail::TweenExtras::onPause);
    }
    return true;
}

void TweenManager::Play(Core& c) {
    if (c.parent != kNone || c.playing) return;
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
    if (!(c.pos <= 0 && c.k == 0)) SetPlaying(c, true);
}

void TweenManager::Rewind(Core& c, bool includeDelay, bool pauseAfter) {
    if (c.parent != kNone) return;
    Lock(c);
    ++c.x->epoch;
    if (!c.started) Startup(c);
    const bool moved = !(c.pos <= 0 && c.k == 0);
    c.pos = 0;
    c.k = 0;
    c.complete = false;
    c.playedOnce = false;
    c.x->delayElapsed = 0;
    c.delayComplete = includeDelay ? c.x->delay <= 0 : true;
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
        if (c.alive && GenerationOf(c) == gen && !c.playing) c.backwards = wasBackwards;
        return;
    }
    if (!c.started) Startup(c);
    c.pos = c.duration;
    c.k = c.x->loops;
    c.complete = true;
    const bool wasPlaying = c.playing;
    c.playing = false;
    if (c.kind == Kind::Sequence) {
        SilentCompleteChildren(c);
        c.x->resting = true;
    } else if (!(c.hasLink && LinkDead(c))) {
        ApplyValue(c);
    }
    const std::uint32_t gen = GenerationOf(c);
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
        pos = d, k = c.x->loops;
    } else {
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
        std::copy(start, start + 4, c.start);
        c.x->startSet = true;
    }
    if (end) std::copy(end, end + 4, c.x->end);
    if (duration > 0) c.duration = duration;
    if (snapStart) {
        ReadStart(c);
        c.x->startSet = true;
    }
    if (c.started || c.x->startSet) RecomputeChange(c);
    c.pos = 0;
    c.k = 0;
    c.complete = false;
}

void TweenManager::AddToSequence(Core& seq, Core& child, float start, bool prepend) {
    if (seq.kind != Kind::Sequence || seq.locked) {
        Log("tween: a sequence is filled before its first update; the addition is ignored");
        return;
    }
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
    child.timeScale = 1;
    child.playing = true;
    child.group = seq.group;
    child.x->delay = 0;
    child.x->delayElapsed = 0;
    child.delayComplete = true;
    if (child.x->loops < 0) child.x->loops = 1;
    compactActive_ = true;
    const float full = std::max(0.0f, child.FullDuration());
    if (prepend) {
        for (auto& item : seq.x->items) item.start += start + full;
        seq.x->seqDuration += start + full;
        seq.x->lastJoin = start;
    } else {
        seq.x->lastJoin = start;
        seq.x->seqDuration = std::max(seq.x->seqDuration, start + full);
    }
    seq.x->items.push_back({start, child.index, seq.x->nextOrder++, {}});
    seq.duration = seq.x->seqDuration;
}

}  // namespace engine
