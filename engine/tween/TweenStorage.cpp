// The manager's life and its tweens': the registry that lets a handle outlive its manager,
// making tweens and sequences in the slot map, killing them and freeing their slots.
#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/TweenInternal.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNone;
using tween_detail::TweenCore;
using tween_detail::ValueKind;

namespace {

// Managers by key, so that a handle outliving its manager finds nothing.
SlotMap<TweenManager*>& Registry() {
    // Built on first use, inside the constructor of the first manager, so it outlives even a
    // manager with static storage.
    static SlotMap<TweenManager*> managers;
    return managers;
}

}  // namespace

// The registry keeps this address, so a manager must stay where it was built for as long as it is
// registered.
TweenManager::TweenManager(TweenSettings settings)
    : settings_(settings), registryKey_(Registry().Insert(this)) {}

// Tweens still alive do not pass through KillCore here, so their onKill callbacks do not fire.
TweenManager::~TweenManager() {
    Registry().Erase(registryKey_);
}

TweenManager& TweenManager::Install(App& app, TweenSettings settings) {
    TweenManager& m = app.AddSystem(std::make_unique<TweenManager>(settings));
    App* a = &app;
    // Capturing m by reference binds to the manager itself, not to the local name, so the hook
    // stays valid after Install returns. It does need the manager to live as long as the hooks.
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

// The generation in the id keeps a handle of a destroyed manager from reaching a later one that
// took over its registry slot.
TweenManager* TweenManager::FromId(TweenId id) {
    TweenManager* const* m = Registry().Find({id.manager, id.managerGeneration});
    return m ? *m : nullptr;
}

TweenManager::Core* TweenManager::Resolve(TweenId id) {
    return cores_.Find({id.index, id.generation});
}

// Parents and sequence items store a bare index without a generation, so this is their way to a
// core; callers must handle null.
TweenManager::Core* TweenManager::Alive(std::uint32_t index) {
    return cores_.IsLive(index) ? &cores_.At(index) : nullptr;
}

TweenId TweenManager::IdOf(const Core& c) const {
    return {registryKey_.index, registryKey_.generation, c.index, GenerationOf(c)};
}

TweenManager::Core& TweenManager::Allocate(Kind kind) {
    std::unique_ptr<tween_detail::TweenExtras> extras;
    if (!pool_.empty()) {
        extras = std::move(pool_.back());
        pool_.pop_back();
    } else {
        extras = std::make_unique<tween_detail::TweenExtras>();
    }
    // The address of the core goes into active_ and is held by running updates, so a slot must not
    // move when callbacks make more tweens.
    const std::uint32_t index = cores_.Insert().index;
    Core& c = cores_.At(index);
    c.index = index;
    c.x = std::move(extras);
    c.alive = true;
    c.kind = kind;
    // A sequence runs linearly whatever the default ease, so its children keep their own timing.
    c.ease = kind == Kind::Sequence ? Ease::Linear : settings_.defaultEase;
    c.x->autoKill = settings_.defaultAutoKill;
    c.x->recyclable = settings_.defaultRecyclable;
    // Appending is allowed during an update: the loops over active_ fix their count beforehand, so
    // a tween made in a callback waits for the next pass.
    active_.push_back(&c);
    return c;
}

Tween TweenManager::Make(ValueKind kind, int dims, const float* end, float duration,
                         tween_detail::RawGetter getter, tween_detail::RawSetter setter) {
    Core& c = Allocate(Kind::Tweener);
    c.valueKind = kind;
    c.dims = static_cast<std::uint8_t>(dims);
    // Four floats are read whatever dims is, so the caller must pass a full array even for a
    // single float.
    std::copy(end, end + 4, c.x->end);
    // The comparison also turns a NaN duration into 0.
    c.duration = duration > 0 ? duration : 0;
    c.x->getter = std::move(getter);
    c.setter = std::move(setter);
    UpdateSimple(c);
    return Tween(IdOf(c));
}

// The tween keeps its value in x->own instead of reading it through a getter: ReadStart takes the
// start from there and ApplyValue stores each new value back.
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
    // Without waypoints the end stays zero, and Startup builds a path of the start point alone, so
    // the value does not move.
    float end[4] = {};
    if (!waypoints.empty()) {
        Vec3 last = waypoints.back();
        end[0] = last.x, end[1] = last.y, end[2] = last.z;
    }
    Tween t = Make(ValueKind::Path, 3, end, duration, std::move(getter), std::move(setter));
    Core& c = *Resolve(t.id());
    // Copied, because the span's storage need not last until the tween starts.
    c.x->waypoints.assign(waypoints.begin(), waypoints.end());
    c.x->pathType = options.type;
    // At least one sample per point, or Startup and ApplyValue would divide by a sample count of
    // 0.
    c.x->resolution = std::max(1, options.resolution);
    return t;
}

// The end array holds an offset here, not a target; Startup turns it into the targets of the
// swings.
Tween TweenManager::MakePunch(Vec3 punch, float duration, int vibrato, float elasticity,
                              tween_detail::RawGetter getter, tween_detail::RawSetter setter) {
    float end[4] = {punch.x, punch.y, punch.z, 0};
    Tween t = Make(ValueKind::Punch, 3, end, duration, std::move(getter), std::move(setter));
    Core& c = *Resolve(t.id());
    c.x->vibrato = vibrato;
    c.x->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Each swing gets its own easing in ApplyValue, so the default ease must not bend the time as
    // well.
    c.ease = Ease::Linear;
    return t;
}

// Has to come before the tween starts, since Startup works out the change from these fields. A
// stale handle is ignored.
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

// Must run again whenever a link or callback is set, as the fast path in Update neither checks
// links nor fires update callbacks.
void TweenManager::UpdateSimple(Core& c) {
    c.simple = c.kind == Kind::Tweener && !c.hasLink && !c.x->HasCallbacks();
}

void TweenManager::CheckEndOfFrame() const {
    // A depth_ that stayed above 0 would stop Flush for good, and killed tweens would never be
    // freed.
    YORUNGE_ASSERT(depth_ == 0,
                   "a tween update or callback is still in progress after the "
                   "frame: an exception left it; let no exception leave a tween callback");
    for (std::uint32_t i = 0; i < cores_.slotCount(); ++i) {
        if (!cores_.IsLive(i)) continue;
        const Core& c = cores_.At(i);
        YORUNGE_ASSERT(c.alive && c.x, "tween slot ", i,
                       " is live in the slot map but its "
                       "core is not: tweens are made and killed only through the manager");
        // Linked tweens are exempt because updates check the link themselves and kill the tween
        // when its object is gone.
        if (!c.x->hasTarget || c.hasLink) continue;
        YORUNGE_ASSERT(ObjectRegistry::Find(c.x->target) != nullptr, "a tween of object ",
                       c.x->target.index, ":", c.x->target.generation,
                       " outlives it and will "
                       "write into it: bind the tween to its target (BindTween, or SetLink "
                       "beside SetTarget), or Kill(target) before the target is destroyed");
    }
}

// Children of sequences and paused tweens are counted too, unlike in CountTweens.
std::size_t TweenManager::ActiveCount() const {
    return cores_.size();
}

void TweenManager::Flush() {
    // An outer loop or callback may still hold pointers to cores or walk active_ by index; the
    // outermost caller cleans up.
    if (depth_ > 0) return;
    if (compactActive_) {
        // Runs before any slot is freed, because the test reads alive through the stored pointers.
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

// Killing twice is harmless: alive is cleared before onKill runs, so a callback that kills the
// same tween returns at once. Children die first, so their onKill comes before that of the
// sequence.
void TweenManager::KillCore(Core& c) {
    if (!c.alive) return;
    c.alive = false;
    ++c.x->epoch;
    cores_.Retire(cores_.KeyOf(c.index));  // handles answer "gone" at once; freed by Flush
    compactActive_ = true;
    dead_.push_back(c.index);
    // Keeps a Flush reached from an onKill callback from freeing the items walked here.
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
    // Walks by index up to a fixed count because callbacks may append to active_ and move its
    // storage. Tweens they make are not killed.
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        Core* c = active_[i];
        // A child of a sequence is passed over even if it has this target; it goes only with its
        // sequence.
        if (!c->alive || c->parent != kNone || !c->x->hasTarget || !(c->x->target == target))
            continue;
        ++n;
        // If completing has already killed the tween, KillCore returns at once, and it is still
        // counted once.
        if (complete) Complete(*c, false);
        KillCore(*c);
    }
    --depth_;
    Flush();
    return n;
}

// The same walk as Kill, so tweens made by callbacks along the way survive.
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
        // Dead tweens and new children can stay in active_ until the next Flush, so both are
        // filtered out here.
        if (c->alive && c->parent == kNone && c->x->hasTarget && c->x->target == target &&
            (!onlyPlaying || c->playing))
            ++n;
    }
    return n;
}

}  // namespace engine
