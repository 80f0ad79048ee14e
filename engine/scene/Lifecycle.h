// Drives component lifecycles: builds, first-frame calls, per-frame and per-step hooks, and
// destruction at the end of the frame. One per App; engine-internal.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Lifecycle {
  public:
    static Lifecycle& Current();

    /// Between Begin and End (nestable) components are attached without callbacks; End wakes
    /// and enables them in the order they were added. A build ended with `wake` false (it
    /// failed) wakes nothing: its objects are half wired and are about to be discarded.
    void BeginBuild();
    void EndBuild(bool wake = true);
    bool building() const { return buildDepth_ > 0; }

    void Attached(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);

    /// Stage 3: Start of every component enabled since the last call.
    void RunStarts();
    /// Stage 4 part: Update of started components in start order.
    void RunUpdates();
    /// Per physics step: FixedUpdate of started components.
    void RunFixedUpdates();

    void QueueDestroy(Node& n);
    void QueueDestroy(Component& c);
    /// Stage 8: destroys what was queued (and what its callbacks queue).
    void FlushDestroys();
    /// Runs OnDisable/OnDestroy over a subtree and deletes it now.
    void DestroyNow(std::unique_ptr<Node> node);

    /// Calls OnApplicationPause / OnApplicationQuit on every live component of `scenes`.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    std::size_t updateCount() const { return updates_.size(); }

  private:
    friend class App;
    void RemoveFromLists(Component& c);
    void AddToLists(Component& c);
    void Teardown(Node& n);
    template <class F>
    void ForEachLive(F&& f);

    int buildDepth_ = 0;
    std::vector<Handle<Component>> built_;
    std::vector<Handle<Component>> starts_;
    std::vector<Component*> updates_;
    std::vector<Component*> fixed_;
    bool updatesDirty_ = false;
    bool fixedDirty_ = false;
    int walkingUpdates_ = 0;
    int walkingFixed_ = 0;
    std::vector<Handle<Node>> destroyNodes_;
    std::vector<Handle<Component>> destroyComponents_;
};

/// RAII build scope: `BuildScope scope; ...create nodes and components...` wakes them at the end,
/// unless the scope is left by an exception.
class BuildScope {
  public:
    BuildScope() : exceptions_(std::uncaught_exceptions()) { Lifecycle::Current().BeginBuild(); }
    ~BuildScope() { Lifecycle::Current().EndBuild(std::uncaught_exceptions() == exceptions_); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

  private:
    int exceptions_;
};

}  // namespace engine
