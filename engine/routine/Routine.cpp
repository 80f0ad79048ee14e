#include "engine/routine/Routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "engine/app/Log.h"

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
    const RoutineScheduler::Slot& self = s.slots_[p.self.index];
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
    p.until = p.scheduler->time + seconds;
}

void RealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::RealSeconds;
    p.frame = p.scheduler->frame;
    p.until = p.scheduler->realTime + seconds;
}

void NextPhysicsStep::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
    h.promise().wait = WaitKind::PhysicsStep;
}

void Until::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    p.wait = WaitKind::Until;
    p.frame = p.scheduler->frame;
    p.predicate = std::move(predicate);
}

RoutineScheduler::RoutineScheduler() {
    slots_.emplace_back();
}  // index 0 is never used

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    return Adopt(std::move(routine), owner, {});
}

RoutineHandle RoutineScheduler::Adopt(Routine routine, Component* owner, RoutineHandle parent) {
    auto h = routine.release();
    if (!h) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.h = h;
    s.owner = owner;
    s.parent = parent;
    s.alive = true;
    s.running = false;
    s.stopRequested = false;
    RoutineHandle handle{index, s.generation};
    h.promise().scheduler = this;
    h.promise().self = handle;
    order_.push_back(handle);
    ++liveCount_;
    Resume(index);
    return handle;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle h) {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index];
    return (s.alive && s.generation == h.generation) ? &s : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Find(h) != nullptr;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    {
        Slot& s = slots_[index];
        s.h.promise().wait = WaitKind::None;
        s.running = true;
        s.h.resume();
    }
    Slot& s = slots_[index];  // slots_ may have grown while the body ran
    s.running = false;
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
    RoutineHandle parent = slots_[index].parent;
    DestroySlot(index);
    Slot* p = Find(parent);
    if (p && !p->running && p->h.promise().wait == WaitKind::Child) Resume(parent.index);
}

void RoutineScheduler::DestroySlot(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.alive) return;
    RoutinePromise& pr = s.h.promise();
    RoutineHandle child = pr.wait == WaitKind::Child ? pr.child : RoutineHandle{};
    s.alive = false;
    auto h = s.h;
    s.h = {};
    s.owner = nullptr;
    if (++s.generation == 0) s.generation = 1;
    --liveCount_;
    needsCompact_ = true;
    h.destroy();
    free_.push_back(index);
    if (Slot* c = Find(child)) {
        c->parent = {};
        Stop(child);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* s = Find(handle);
    if (!s) return;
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
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.alive && s.owner == owner && !s.parent.valid()) Stop({i, s.generation});
    }
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.alive && s.owner == owner) Stop({i, s.generation});
    }
}

void RoutineScheduler::StopEverything() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].alive) {
            if (slots_[i].running) {
                slots_[i].stopRequested = true;
            } else {
                slots_[i].parent = {};
                DestroySlot(i);
            }
        }
    }
}

void RoutineScheduler::Compact() {
    if (!needsCompact_ || walking_ > 0) return;
    std::erase_if(order_, [this](RoutineHandle h) { return Find(h) == nullptr; });
    needsCompact_ = false;
}

void RoutineScheduler::ResumeFrameWaits(std::uint64_t f, double t, double rt) {
    frame = f;
    time = t;
    realTime = rt;
    ++walking_;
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
        if (s && !s->running && s->h.promise().wait == WaitKind::PhysicsStep)
            Resume(order_[k].index);
    }
    --walking_;
    Compact();
}

}  // namespace engine
