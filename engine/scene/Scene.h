// Scenes (named sets of root nodes) and the scene manager: registered builders, single and
// additive loads with deferred activation, unloading and the persistent scene.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// A loaded scene: owns its root nodes.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Creates an active root node.
    Node& CreateNode(std::string name);
    std::size_t rootCount() const { return roots_.size(); }
    Node& root(std::size_t i) const { return *roots_[i]; }
    /// A root by name, or a path "root/child/..."; nullptr when absent.
    Node* Find(std::string_view path) const;
    /// The first active node in the scene with this tag (depth-first, roots in order).
    Node* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

  private:
    friend class Node;
    friend class Lifecycle;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

enum class LoadMode { Single, Additive };

/// Called from inside a scene's `prepare` step (on the loader's worker thread): how far the
/// preparation is, 0..1, which the load's progress follows. Outside a preparation it does
/// nothing.
void ReportLoadProgress(float fraction);

/// How a scene is made. `prepare` (optional) does asset work on a worker thread while the load
/// is pending; `build` creates the objects on the main thread at activation. After `build`, every
/// component reports its required links; a missing one (or an exception from `build`) discards
/// the scene unwoken and throws out of the frame that activates it (MissingLinkError).
struct SceneDef {
    std::function<void()> prepare;
    std::function<void(Scene&)> build;
};

/// A pending or finished load. Progress reads 0.9 while the load waits for activation and 1
/// once the scene is built. Copies share one state.
class LoadOperation {
  public:
    LoadOperation() = default;
    /// 0.9 × the preparation's reported fraction while it runs, 0.9 once prepared, 1 when done.
    /// In lockstep (see SceneManager::SetLockstep) a running preparation reads 0.
    float progress() const {
        if (!state_) return 1.0f;
        const float prepared = state_->lockstep
                                   ? 0.0f
                                   : 0.9f * state_->prepareFraction.load(std::memory_order_relaxed);
        return state_->progress > prepared ? state_->progress : prepared;
    }
    bool isDone() const { return !state_ || state_->done; }
    bool allowSceneActivation() const { return state_ && state_->allowActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (state_) state_->allowActivation = allow;
    }
    /// The scene once activated (nullptr before, or for an unknown name).
    Scene* scene() const { return state_ ? state_->scene : nullptr; }
    bool failed() const { return state_ && state_->failed; }

  private:
    friend class SceneManager;
    struct State {
        std::string name;
        LoadMode mode = LoadMode::Single;
        bool unload = false;
        float progress = 0;
        bool done = false;
        bool failed = false;
        bool allowActivation = true;
        bool lockstep = false;
        Scene* scene = nullptr;
        /// Written by the preparing worker (ReportLoadProgress); before `prepared`, so that it
        /// outlives the worker that a destroyed future waits for.
        std::atomic<float> prepareFraction{0};
        std::future<void> prepared;
    };
    std::shared_ptr<State> state_;
};

/// Keeps the registered scenes and the loaded ones. Loads and unloads take effect at the end of
/// the frame (stage 8), in the order they were asked for; a load waiting for activation holds
/// the loads behind it.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    void Register(std::string name, SceneDef def);
    bool IsRegistered(std::string_view name) const;
    /// The name registered `index`-th (from 0), the scene's build index; empty when out of range.
    std::string RegisteredName(int index) const;

    /// Starts loading a registered scene; an unknown name logs and returns a failed, done load.
    LoadOperation LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Unloads a loaded scene at the end of the frame (its nodes get OnDisable/OnDestroy).
    LoadOperation UnloadSceneAsync(std::string_view name);

    /// An empty scene, loaded now (tests and tools).
    Scene& CreateScene(std::string name);
    Scene* GetScene(std::string_view name) const;
    /// Where new nodes go by default: the last scene activated (or set).
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    Scene& PersistentScene() { return *persistent_; }
    std::size_t loadedCount() const { return scenes_.size(); }
    Scene& loaded(std::size_t i) const { return *scenes_[i]; }
    /// Loads activated so far (frame figures mark the frames around each one).
    std::uint64_t activations() const { return activations_; }

    /// Headless runs: how far a worker's preparation has come depends on the machine, so a
    /// load's progress does not follow it; it moves only when the end of the frame collects
    /// the preparation, and whatever reads it (a loading bar) runs the same in every run.
    void SetLockstep(bool on) { lockstep_ = on; }

    /// Stage 8: activation of ready loads and unloading. `waitForWorkers` makes pending
    /// preparations finish within this frame (headless runs, so they repeat to the bit).
    void ProcessEndOfFrame(bool waitForWorkers);
    /// Destroys every scene, persistent one last (App shutdown).
    void UnloadEverything();

  private:
    void Activate(LoadOperation::State& op);
    void DestroyScene(Scene& scene);

    std::vector<std::pair<std::string, SceneDef>> defs_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<LoadOperation::State>> pending_;
    std::uint64_t activations_ = 0;
    bool lockstep_ = false;
};

}  // namespace engine
