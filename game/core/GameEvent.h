// Game events: data assets that call their listeners when raised, and the listener components
// that forward a raise to an editor-bound event of their node.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Event.h"
#include "game/core/ObserverList.h"

namespace Kivra {

class IGameEventListener {
  public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised() = 0;
};

template <class T>
class IGameEventListenerOf {
  public:
    virtual ~IGameEventListenerOf() = default;
    virtual void OnEventRaised(T t) = 0;
};

/// An event without argument; listeners are called in registration order.
class GameEvent : public engine::DataAsset {
  public:
    explicit GameEvent(std::string name = "GameEvent") : DataAsset(std::move(name)) {}
    void Raise() {
        _eventListeners.ForEach([](IGameEventListener& l) { l.OnEventRaised(); });
    }
    void RegisterListener(IGameEventListener* l) { _eventListeners.Add(l); }
    void UnRegisterListener(IGameEventListener* l) { _eventListeners.Remove(l); }
    int ListenerCount() const { return _eventListeners.Count(); }

  private:
    ObserverList<IGameEventListener> _eventListeners{0};
};

/// An event with one argument of type T.
template <class T>
class GameEventOf : public engine::DataAsset {
  public:
    explicit GameEventOf(std::string name) : DataAsset(std::move(name)) {}
    virtual void Raise(T t) {
        _eventListeners.ForEach([&t](IGameEventListenerOf<T>& l) { l.OnEventRaised(t); });
    }
    void RegisterListener(IGameEventListenerOf<T>* l) { _eventListeners.Add(l); }
    void UnRegisterListener(IGameEventListenerOf<T>* l) { _eventListeners.Remove(l); }
    int ListenerCount() const { return _eventListeners.Count(); }

  private:
    ObserverList<IGameEventListenerOf<T>> _eventListeners{0};
};

/// A bool event that remembers its last raised value. Listeners called during a raise still
/// read the previous value.
class GameEventBool : public GameEventOf<bool> {
  public:
    explicit GameEventBool(std::string name = "GameEventBool")
        : GameEventOf<bool>(std::move(name)) {}
    void Raise(bool b) override {
        GameEventOf<bool>::Raise(b);
        isBoolActive = b;
    }
    bool isBoolActive = false;
};

/// Registered with its event exactly while enabled; forwards a raise to `editorEvent`.
class GameEventListener : public engine::Component, public IGameEventListener {
  public:
    GameEvent* gameEvent = nullptr;
    engine::Event<> editorEvent;
    void OnEventRaised() override { editorEvent.Invoke(); }

  protected:
    void OnEnable() override {
        if (gameEvent) gameEvent->RegisterListener(this);
    }
    void OnDisable() override {
        if (gameEvent) gameEvent->UnRegisterListener(this);
    }
};

/// Like GameEventListener with a bool; on enable it forwards the event's last value at once,
/// so a listener enabled late shows the current state.
class GameEventBoolListener : public engine::Component, public IGameEventListenerOf<bool> {
  public:
    GameEventBool* gameEvent = nullptr;
    engine::Event<bool> editorEvent;
    void OnEventRaised(bool t) override { editorEvent.Invoke(t); }

  protected:
    void OnEnable() override {
        if (!gameEvent) return;
        gameEvent->RegisterListener(this);
        OnEventRaised(gameEvent->isBoolActive);
    }
    void OnDisable() override {
        if (gameEvent) gameEvent->UnRegisterListener(this);
    }
};

}  // namespace Kivra
