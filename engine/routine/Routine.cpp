/*
 * Runs coroutine bodies from wait to wait. Adopt moves a routine's frame into a slot and runs it
 * to its first wait; the awaiters note in the promise what they wait for, and two walks, one for
 * frame waits and one for physics waits, resume those that are ready. A parent waiting for a child
 * is passed over by both walks: the end of the child resumes it. Slots own the frames of started
 * routines, and handles carry a generation that tells a live routine from one that is gone.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "engine/app/Log.h"
#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Size-class free lists for coroutine frames (64-byte classes up to 2 KiB); larger frames go
// to the global heap. Main thread only, like the routines themselves.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

}  // namespace

// Rounds up to whole classes: a 200-byte frame gives cls 4, a 256-byte block from list 3. The heap
// is asked only when that list is empty.
void* RoutinePromise::operator new(std::size_t size) {
    std::size_t cls = (size + kClass - 1) / kClass;
    if (cls == 0 || cls > kClasses) return ::operator new(size);
    FreeNode*& head = FreeLists()[cls - 1];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(cls* kClass);
}

// The size picks the list, so it must be the one given to new. Pooled blocks never return to the
// heap; the link to the next one is written into the dead frame's own memory.
void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
    std::size_t cls = (size + kClass - 1) / kClass;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = FreeLists()[cls - 1];
    FreeLists()[cls - 1] = n;
}

// Rethrows the exception in flight only to read its message. Because this aborts, Resume needs no
// unwinding for its running flag.
void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log("routine: uncaught exception: ", e.what());
    } catch (...) {
        Log("routine: uncaught exception");
    }
    std::abort();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = std::exchange(other.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    RoutinePromise& p = parent.promise();
    RoutineScheduler& s = *p.scheduler;
    const RoutineScheduler::Slot& self = s.slots_.At(p.self.index);
    // Adopt already runs the child to its first wait. The parent's wait is still None then, so a
    // child that finishes at once does not resume it; returning false lets it go on instead.
    RoutineHandle ch = s.Adopt(std::move(child), self.owner, p.self);
    if (!s.IsRunning(ch)) return false;  // finished without waiting: carry on at once
    p.wait = WaitKind::Child;
    p.child = ch;
    return true;
}

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::NextFrame;
    p.frame = p.scheduler->frame;
}

void Seconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.frame = p.scheduler->frame;
    // Waiting 0.5 at time 10 falls due in the first later frame whose time reaches 10.5; a wait of
    // 0 still takes one frame.
    p.until = p.scheduler->time + seconds;
}

void RealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.frame = p.scheduler->frame;
    p.until = p.scheduler->realTime + seconds;
}

void NextPhysicsStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    // No frame is noted, so a step later in the same frame may resume it.
    h.promise().wait = WaitKind::PhysicsStep;
}

void Until::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::Until;
    p.frame = p.scheduler->frame;
    p.predicate = std::move(predicate);
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    return Adopt(std::move(routine), owner, {});
}

RoutineHandle RoutineScheduler::Adopt(Routine routine, Component* owner, RoutineHandle parent) {
    auto h = routine.release();
    if (!h) return {};
    const SlotKey key = slots_.Insert(Slot{
        .h = h, .owner = owner, .ownerId = owner ? owner->id() : ObjectId{}, .parent = parent});
    RoutineHandle handle{key.index, key.generation};
    // Set before Resume, because the body's first wait reads both. The handle returned may already
    // be stale, when the body ended without waiting.
    h.promise().scheduler = this;
    h.promise().self = handle;
    order_.push_back(handle);
    Resume(key.index);
    return handle;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle h) {
    return slots_.Find({h.index, h.generation});
}

// True for a waiting routine too, unlike Slot::running, which is set only while the body executes.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Find(h) != nullptr;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    // The slot stays put while the body runs and starts other routines (slot map blocks never
    // move), and is not freed under it: stopping a running routine only asks it to stop.
    Slot& s = slots_.At(index);
    s.h.promise().wait = WaitKind::None;
    s.running = true;
    s.h.resume();
    s.running = false;
    // A stop asked for during the body takes effect here, once it is suspended or done. The
    // parent's handle is copied first, since DestroySlot gives up the slot.
    if (s.stopRequested) {
        RoutineHandle parent = s.parent;
        DestroySlot(index);
        if (Slot* p = Find(parent); p && !p->running && p->h.promise().wait == WaitKind::Child)
            Resume(parent.index);
        return;
    }
    if (s.h.done()) Finish(index);
}

void RoutineScheduler::Finish(std::uint32_t index) {
    RoutineHandle parent = slots_.At(index).parent;
    DestroySlot(index);
    Slot* p = Find(parent);
    // A parent that is still running started this child in await_suspend and goes on from there by
    // itself.
    if (p && !p->running && p->h.promise().wait == WaitKind::Child) Resume(parent.index);
}

void RoutineScheduler::DestroySlot(std::uint32_t index) {
    if (!slots_.IsLive(index)) return;
    Slot& s = slots_.At(index);
    RoutinePromise& pr = s.h.promise();
    RoutineHandle child = pr.wait == WaitKind::Child ? pr.child : RoutineHandle{};
    auto h = s.h;
    slots_.Retire(slots_.KeyOf(index));  // its handles answer "gone" from here on
    needsCompact_ = true;
    // Destroying the frame runs the body's destructors, which may start routines: the slot
    // is reused only once the frame is gone.
    h.destroy();
    slots_.Free(index);
    // The child's frame belongs to its own slot and would outlive the parent's, so it is stopped
    // explicitly.
    if (Slot* c = Find(child)) {
        c->parent = {};
        Stop(child);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* s = Find(handle);
    if (!s) return;
    // A coroutine may be destroyed only while suspended, so a body that is executing is just
    // marked and Resume ends it.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    // A child that is stopped from outside releases its parent, as if it had finished.
    RoutineHandle parent = s->parent;
    DestroySlot(handle.index);
    if (Slot* p = Find(parent); p && !p->running && p->h.promise().wait == WaitKind::Child)
        Resume(parent.index);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Parents first, so that each stops its own child; then children started by others.
    for (std::uint32_t i = 0; i < slots_.slotCount(); ++i) {
        // Stopping a waiting child first would resume its parent and run more of a body about to
        // be stopped. A null owner matches the routines that have none.
        const Slot& s = slots_.At(i);
        if (slots_.IsLive(i) && s.owner == owner && !s.parent.valid()) Stop(HandleOf(i));
    }
    for (std::uint32_t i = 0; i < slots_.slotCount(); ++i) {
        if (slots_.IsLive(i) && slots_.At(i).owner == owner) Stop(HandleOf(i));
    }
}

void RoutineScheduler::StopEverything() {
    for (std::uint32_t i = 0; i < slots_.slotCount(); ++i) {
        if (!slots_.IsLive(i)) continue;
        Slot& s = slots_.At(i);
        if (s.running) {
            s.stopRequested = true;
        } else {
            // Goes to DestroySlot and not through Stop, so that no waiting parent is resumed on
            // the way.
            s.parent = {};
            DestroySlot(i);
        }
    }
}

void RoutineScheduler::CheckOwners() const {
    YORUNGE_ASSERT(walking_ == 0,
                   "the routine scheduler is still walking its routines after "
                   "the frame: a resume left by an exception; let no exception leave a routine");
    for (std::uint32_t i = 0; i < slots_.slotCount(); ++i) {
        if (!slots_.IsLive(i)) continue;
        const Slot& s = slots_.At(i);
        YORUNGE_ASSERT(!s.running, "routine in slot ", i,
                       " is still running after the frame: "
                       "a body resumed from outside the scheduler; resume routines only by "
                       "their waits");
        if (!s.owner) continue;
        // Looked up by id first: the pointer may dangle and is followed only after the registry
        // confirms it.
        YORUNGE_ASSERT(ObjectRegistry::Find(s.ownerId) == s.owner, "routine in slot ", i,
                       " outlives the component that owned it: a component's routines stop "
                       "when it is disabled or destroyed; start them with "
                       "Component::StartRoutine, never on a component that is going away");
        YORUNGE_ASSERT(s.owner->isActiveAndEnabled(), "routine in slot ", i, " of '",
                       s.owner->node().name(),
                       "' runs while its component is not active and "
                       "enabled: disabling a component stops its routines, so start them in or "
                       "after OnEnable");
    }
}

void RoutineScheduler::Compact() {
    // Erasing shifts later entries down, which would make a walk in progress skip some; the
    // outermost walk compacts as it ends.
    if (!needsCompact_ || walking_ > 0) return;
    std::erase_if(order_, [this](RoutineHandle h) { return Find(h) == nullptr; });
    needsCompact_ = false;
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t f, double t, double rt) {
    frame = f;
    time = t;
    realTime = rt;
    ++walking_;
    // Routines started during the walk land past count and are left for the next one. The walk
    // goes by index because order_ may reallocate, and looks each handle up afresh because an
    // earlier resume may have ended that routine.
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t i = order_[k].index;
        Slot* found = Find(order_[k]);
        if (!found || found->running) continue;
        Slot& s = *found;
        RoutinePromise& p = s.h.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::NextFrame:
                ready = frame > p.frame;
                break;
            case WaitKind::Seconds:
                ready = frame > p.frame && time >= p.until;
                break;
            case WaitKind::RealSeconds:
                ready = frame > p.frame && realTime >= p.until;
                break;
            case WaitKind::Until:
                ready = frame > p.frame && p.predicate && p.predicate();
                break;
            default:
                break;
        }
        if (ready) {
            // Dropped before Resume, after which the promise may be gone.
            if (p.wait == WaitKind::Until) p.predicate = nullptr;
            Resume(i);
        }
    }
    --walking_;
    Compact();
}

void RoutineScheduler::ResumePhysicsWaits() {
    ++walking_;
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Slot* s = Find(order_[k]);
        // Each entry is visited once, so a routine that waits for another step as soon as it is
        // resumed here stays suspended until the next walk.
        if (s && !s->running && s->h.promise().wait == WaitKind::PhysicsStep)
            Resume(order_[k].index);
    }
    --walking_;
    Compact();
}

}  // namespace engine
