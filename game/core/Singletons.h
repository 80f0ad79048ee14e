// The three singleton bases through which long-lived services and per-scene managers are
// reached: persistent, per-scene, and the lazily found or created Singleton<T>.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/app/App.h"
#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Kivra {

/// Persists across scene loads. A second one, created while the first lives, is destroyed at
/// the end of the frame; the derived class's own Awake steps still run on it until then.
template <class T>
class SingletonComponentDontDestroy : public engine::Component {
  public:
    /// The live one, or nullptr where its absence is expected (a scene without it).
    static T* instance() { return instance_.Get(); }
    /// The live one, for callers that cannot do without it: fails loudly when there is none.
    static T& Get() {
        T* live = instance_.Get();
        YORUNGE_ASSERT(live, typeid(T).name(),
                       " is read before it woke or after it went: build the global scene first, "
                       "or read instance() where its absence is expected");
        return *live;
    }

  protected:
    /// Derived classes run this first, then their own steps.
    void Awake() override {
        if (T* live = instance_.Get(); live && live != this) {
            node().Destroy();
            return;
        }
        instance_ = static_cast<T*>(this);
        node().DontDestroyOnLoad();
    }

  private:
    static inline engine::Handle<T> instance_;
};

/// Lives with its scene; once its node is destroyed the copy in the next scene takes over.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    /// The live one, or nullptr where its absence is expected (another scene is loaded).
    static T* instance() { return instance_.Get(); }
    /// The live one, for callers that cannot do without it: fails loudly when there is none.
    static T& Get() {
        T* live = instance_.Get();
        YORUNGE_ASSERT(live, typeid(T).name(),
                       " is read while its scene is not loaded: load the scene that builds it "
                       "first, or read instance() where its absence is expected");
        return *live;
    }

  protected:
    void Awake() override {
        if (T* live = instance_.Get(); live && live != this) {
            node().Destroy();
            return;
        }
        instance_ = static_cast<T*>(this);
    }

  private:
    static inline engine::Handle<T> instance_;
};

}  // namespace Kivra

/// Found among the loaded scenes, or created on a node named after T, the first time it is read.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* instance() {
        if (T* live = _instance.Get()) return live;
        engine::SceneManager& sm = engine::App::Current().scenes();
        for (std::size_t i = 0; i < sm.loadedCount() && !_instance.Get(); ++i)
            if (T* found = sm.loaded(i).template FindComponent<T>()) _instance = found;
        if (!_instance.Get())
            if (T* found = sm.PersistentScene().template FindComponent<T>()) _instance = found;
        if (!_instance.Get()) {
            const std::string name = TypeName();
            engine::Scene* scene = sm.ActiveScene() ? sm.ActiveScene() : &sm.PersistentScene();
            engine::Node* node = scene->Find(name);
            if (!node) node = &scene->CreateNode(name);
            _instance = &node->template AddComponent<T>();
        }
        return _instance.Get();
    }

  protected:
    void Awake() override {
        T* live = _instance.Get();
        if (!live) {
            _instance = static_cast<T*>(this);
            node().DontDestroyOnLoad();
        } else if (live != this) {
            node().Destroy();
        }
    }
    void OnApplicationQuit() override {
        if (T* live = _instance.Get()) live->node().Destroy();
        _instance = {};
    }

  private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
    static inline engine::Handle<T> _instance;
};
