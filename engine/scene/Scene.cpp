/*
 * Queues scene loads and unloads, carries them out at the end of a frame, and searches the loaded
 * scenes. A request only creates a state that its LoadOperation and the pending queue share, so
 * the caller can watch progress or hold activation back while the manager does the work.
 * ProcessEndOfFrame works from the front of that queue: it collects a load's preparation, waits
 * for permission, then lets Activate build the scene and check its links. DestroyScene and
 * UnloadEverything hand root nodes one by one to Lifecycle::DestroyNow.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Links.h"

namespace engine {

namespace {
/// The fraction the preparation running on this worker thread reports to.
thread_local std::atomic<float>* preparing = nullptr;
}  // namespace

// The target pointer is per thread, so preparations running at the same time report to their own
// loads. Relaxed order is enough because no other data is published through the fraction. A report
// of 1.7 is stored as 1 and -0.2 as 0.
void ReportLoadProgress(float fraction) {
    if (preparing)
        preparing->store(fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction),
                         std::memory_order_relaxed);
}

Scene::~Scene() = default;

// The reference stays valid when more roots are added: the vector may move its pointers, but not
// the nodes they own.
Node& Scene::CreateNode(std::string name) {
    roots_.push_back(std::make_unique<Node>(std::move(name), this));
    return *roots_.back();
}

// Splits at the first slash and leaves the rest to Node::Find. Root names may repeat: for "a/b" a
// second root "a" is tried when the first has no "b", while plain "a" gives the first one.
Node* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

namespace {
// An inactive node ends the search of its whole subtree, and a parent is tested before its
// children.
Node* FindTagIn(Node& n, std::string_view tag) {
    if (!n.activeInHierarchy()) return nullptr;
    if (n.CompareTag(tag)) return &n;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (Node* f = FindTagIn(n.child(i), tag)) return f;
    return nullptr;
}
}  // namespace

Node* Scene::FindWithTag(std::string_view tag) const {
    for (auto& r : roots_)
        if (Node* f = FindTagIn(*r, tag)) return f;
    return nullptr;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneDef def) {
    for (auto& [n, d] : defs_)
        if (n == name) {
            // Replaced in place, so the scene keeps its build index.
            d = std::move(def);
            return;
        }
    defs_.emplace_back(std::move(name), std::move(def));
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return std::any_of(defs_.begin(), defs_.end(), [&](auto& p) { return p.first == name; });
}

std::string SceneManager::RegisteredName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= defs_.size()) return {};
    return defs_[static_cast<std::size_t>(index)].first;
}

LoadOperation SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
    LoadOperation op;
    op.state_ = std::make_shared<LoadOperation::State>();
    op.state_->name = std::string(name);
    op.state_->mode = mode;
    op.state_->lockstep = lockstep_;
    auto def = std::find_if(defs_.begin(), defs_.end(), [&](auto& p) { return p.first == name; });
    // An unknown name never enters the queue, so it neither waits for nor delays other loads.
    if (def == defs_.end()) {
        Log("scene '", name, "' is not registered; nothing is loaded");
        op.state_->done = true;
        op.state_->failed = true;
        op.state_->progress = 1;
        return op;
    }
    // The job copies `prepare`, so registering the name again does not disturb a running
    // preparation. `build` is looked up anew in Activate.
    if (def->second.prepare)
        // Without threads the preparation runs when the load collects it, on this thread.
        op.state_->prepared =
            std::async(kHasThreads ? std::launch::async : std::launch::deferred,
                       [fraction = &op.state_->prepareFraction, prepare = def->second.prepare] {
                           preparing = fraction;
                           prepare();
                           preparing = nullptr;
                       });
    pending_.push_back(op.state_);
    return op;
}

// The name is resolved when the request is processed, not here, so an unload queued behind a load
// of the same scene finds what that load made.
LoadOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    LoadOperation op;
    op.state_ = std::make_shared<LoadOperation::State>();
    op.state_->name = std::string(name);
    op.state_->unload = true;
    pending_.push_back(op.state_);
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    active_ = scenes_.back().get();
    return *active_;
}

Scene* SceneManager::GetScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    if (persistent_->name() == name) return persistent_.get();
    return nullptr;
}

void SceneManager::DestroyScene(Scene& scene) {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    // The persistent scene is not in scenes_, so it is left alone here.
    if (it == scenes_.end()) return;
    // The scene leaves the list, and active_ moves on, before its nodes are destroyed; code run by
    // their destruction no longer finds it through the manager.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.back().get();
    Lifecycle& lc = Lifecycle::Current();
    // Rechecked after each root, so a root added during the destruction is destroyed too.
    while (!owned->roots_.empty()) {
        std::unique_ptr<Node> root = std::move(owned->roots_.back());
        owned->roots_.pop_back();
        lc.DestroyNow(std::move(root));
    }
}

void SceneManager::Activate(LoadOperation::State& op) {
    ++activations_;
    auto def =
        std::find_if(defs_.begin(), defs_.end(), [&](auto& p) { return p.first == op.name; });
    // The old scenes go before the new one is built, and they stay gone if that build throws.
    if (op.mode == LoadMode::Single) {
        while (!scenes_.empty()) DestroyScene(*scenes_.back());
    }
    scenes_.push_back(std::make_unique<Scene>(op.name));
    Scene* scene = scenes_.back().get();
    active_ = scene;
    try {
        BuildScope build;
        if (def != defs_.end() && def->second.build) def->second.build(*scene);
        LinkCheck links;
        for (auto& root : scene->roots_) links.Visit(*root);
        links.ThrowIfMissing(op.name);
    } catch (...) {
        // Nothing of a failed build woke; drop it whole, so the error is all that remains.
        DestroyScene(*scene);
        // Set before rethrowing, so a caller polling the operation sees it finished and failed,
        // with no scene.
        op.failed = true;
        op.progress = 1;
        op.done = true;
        throw;
    }
    op.scene = scene;
    op.progress = 1;
    op.done = true;
}

void SceneManager::ProcessEndOfFrame(bool waitForWorkers) {
    while (!pending_.empty()) {
        // This copy keeps the state alive after it leaves the queue, even if the caller has
        // dropped its LoadOperation.
        std::shared_ptr<LoadOperation::State> op = pending_.front();
        if (op->unload) {
            pending_.erase(pending_.begin());
            if (Scene* s = GetScene(op->name); s && s != persistent_.get())
                DestroyScene(*s);
            else
                Log("scene '", op->name, "' is not loaded; nothing is unloaded");
            op->progress = 1;
            op->done = true;
            continue;
        }
        // False for a load without `prepare`, and again after get(), so a load held at 0.9 is not
        // collected twice.
        if (op->prepared.valid()) {
            // Still running on its thread: look again next frame. A deferred preparation (no
            // threads) runs in get().
            if (!waitForWorkers &&
                op->prepared.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
                return;
            op->prepared.get();
        }
        op->progress = 0.9f;
        // Returns rather than skips: the held load stays in front, and the requests behind it
        // wait.
        if (!op->allowActivation) return;
        // Removed first, so a build that throws is not tried again next frame.
        pending_.erase(pending_.begin());
        Activate(*op);
    }
}

void SceneManager::UnloadEverything() {
    pending_.clear();
    while (!scenes_.empty()) DestroyScene(*scenes_.back());
    Lifecycle& lc = Lifecycle::Current();
    // Only the roots go; the persistent Scene object itself remains for PersistentScene().
    while (!persistent_->roots_.empty()) {
        std::unique_ptr<Node> root = std::move(persistent_->roots_.back());
        persistent_->roots_.pop_back();
        lc.DestroyNow(std::move(root));
    }
    active_ = nullptr;
}

}  // namespace engine
