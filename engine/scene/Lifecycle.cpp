/*
 * Drives components through their hooks and keeps the lists of those to update. Attached
 * components are activated at once, or when the outermost build ends; Activate then queues a first
 * Start, and only started components enter `updates_` and `fixed_`. Each listed component stores
 * its index there, so leaving a list just nulls the entry, and the walks close the gaps later.
 * Destruction is queued and done in FlushDestroys. Hooks may change nearly all of this state, so
 * flags are set before a hook runs and checked again after it.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scene/Scene.h"

namespace engine {

Lifecycle& Lifecycle::Current() {
    return App::Current().lifecycle();
}

void Lifecycle::BeginBuild() {
    ++buildDepth_;
}

void Lifecycle::EndBuild(bool wake) {
    if (--buildDepth_ > 0) return;
    // Swapped out first, because waking runs hooks that may begin another build and fill `built_`
    // again.
    std::vector<Handle<Component>> built;
    built.swap(built_);
    if (!wake) return;
    for (auto& h : built)
        if (Component* c = h.Get(); c && c->node().activeInHierarchy()) Activate(*c);
}

void Lifecycle::Attached(Component& c) {
    if (building()) {
        built_.emplace_back(&c);
        return;
    }
    if (c.node().activeInHierarchy()) Activate(c);
}

// Can be called repeatedly: Awake runs once, even for a disabled component, and OnEnable only when
// it is not live yet.
void Lifecycle::Activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.enabled_ || c.live_ || !c.node().activeInHierarchy()) return;
    c.live_ = true;
    c.OnEnable();
    // OnEnable may have switched the component off again.
    if (!c.live_) return;
    if (c.started_) {
        AddToLists(c);
    } else if (!c.startQueued_) {
        c.startQueued_ = true;
        starts_.emplace_back(&c);
    }
}

void Lifecycle::Deactivate(Component& c) {
    if (!c.live_) return;
    // Cleared before the rest so that a nested call returns at once and StartRoutine refuses new
    // routines from OnDisable.
    c.live_ = false;
    RemoveFromLists(c);
    App::Current().routines().StopAll(&c);
    c.OnDisable();
}

void Lifecycle::AddToLists(Component& c) {
    if (c.wantsUpdate_ && c.updateSlot_ < 0) {
        c.updateSlot_ = static_cast<std::int32_t>(updates_.size());
        updates_.push_back(&c);
    }
    if (c.wantsFixedUpdate_ && c.fixedSlot_ < 0) {
        c.fixedSlot_ = static_cast<std::int32_t>(fixed_.size());
        fixed_.push_back(&c);
    }
}

void Lifecycle::RemoveFromLists(Component& c) {
    if (c.updateSlot_ >= 0) {
        // Nulled rather than erased, since a walk may be using indexes into this list.
        updates_[c.updateSlot_] = nullptr;
        c.updateSlot_ = -1;
        updatesDirty_ = true;
    }
    if (c.fixedSlot_ >= 0) {
        fixed_[c.fixedSlot_] = nullptr;
        c.fixedSlot_ = -1;
        fixedDirty_ = true;
    }
}

namespace {
// Rewrites the stored indexes after closing gaps: in [A, null, C], C moves from 2 to 1, and a
// stale 2 would later null the wrong entry.
template <class Member>
void CompactList(std::vector<Component*>& list, Member slot) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<std::int32_t>(i);
}
}  // namespace

void Lifecycle::RunStarts() {
    // Start may queue more components; the size is read each turn, so they start in this same
    // pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].Get();
        if (!c) continue;
        // Cleared even if Start is skipped, so a component disabled while queued can be queued
        // again when next activated.
        c->startQueued_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        c->Start();
        if (c->live_) AddToLists(*c);
    }
    starts_.clear();
}

void Lifecycle::RunUpdates() {
    ++walkingUpdates_;
    // Components added during the walk lie past `n` and wait for the next run.
    const std::size_t n = updates_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (!c) continue;
        c->Update();
        // The base Update has cleared the flag, so the entry is dropped. The second test covers an
        // Update that already took the component out of this entry.
        if (!c->wantsUpdate_ && updates_[i] == c) {
            updates_[i] = nullptr;
            c->updateSlot_ = -1;
            updatesDirty_ = true;
        }
    }
    if (--walkingUpdates_ == 0 && updatesDirty_) {
        CompactList(updates_, &Component::updateSlot_);
        updatesDirty_ = false;
    }
}

void Lifecycle::RunFixedUpdates() {
    ++walkingFixed_;
    const std::size_t n = fixed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = fixed_[i];
        if (!c) continue;
        c->FixedUpdate();
        if (!c->wantsFixedUpdate_ && fixed_[i] == c) {
            fixed_[i] = nullptr;
            c->fixedSlot_ = -1;
            fixedDirty_ = true;
        }
    }
    if (--walkingFixed_ == 0 && fixedDirty_) {
        CompactList(fixed_, &Component::fixedSlot_);
        fixedDirty_ = false;
    }
}

void Lifecycle::QueueDestroy(Node& n) {
    destroyNodes_.emplace_back(&n);
}
void Lifecycle::QueueDestroy(Component& c) {
    destroyComponents_.emplace_back(&c);
}

// Children go first. All of a node's components are deactivated before any gets OnDestroy, which
// is skipped for those that never woke.
void Lifecycle::Teardown(Node& n) {
    for (std::size_t i = 0; i < n.children_.size(); ++i) Teardown(*n.children_[i]);
    for (std::size_t i = 0; i < n.components_.size(); ++i) Deactivate(*n.components_[i]);
    for (std::size_t i = 0; i < n.components_.size(); ++i) {
        Component& c = *n.components_[i];
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        c.destroyQueued_ = true;
        if (c.awoken_) c.OnDestroy();
    }
}

void Lifecycle::DestroyNow(std::unique_ptr<Node> node) {
    if (!node) return;
    node->destroyPending_ = true;
    Teardown(*node);
    node.reset();
}

void Lifecycle::FlushDestroys() {
    // OnDestroy may queue further destruction, so this repeats until both queues are empty.
    while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
        std::vector<Handle<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            Deactivate(*c);
            if (!c->destroyed_) {
                c->destroyed_ = true;
                if (c->awoken_) c->OnDestroy();
            }
            auto& list = c->node().components_;
            // Searched for only now, since the hooks above may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Handle<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& h : nodes)
            if (Node* n = h.Get()) DestroyNow(n->DetachFromOwner());
    }
}

template <class F>
void Lifecycle::ForEachLive(F&& f) {
    // Collects handles before calling anything, because a callback may destroy or disable
    // components still to come; those are skipped below.
    std::vector<Handle<Component>> live;
    SceneManager& sm = App::Current().scenes();
    std::vector<Node*> stack;
    auto collect = [&](Scene& s) {
        for (std::size_t i = 0; i < s.rootCount(); ++i) stack.push_back(&s.root(i));
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            for (auto& c : n->components_)
                if (c->live_) live.emplace_back(c.get());
            // Pushed in reverse so that the first child is popped first.
            for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    };
    collect(sm.PersistentScene());
    for (std::size_t i = 0; i < sm.loadedCount(); ++i) collect(sm.loaded(i));
    for (auto& h : live)
        if (Component* c = h.Get(); c && c->live_) f(*c);
}

void Lifecycle::BroadcastPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Lifecycle::BroadcastQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
