// A scene object's redraw actions for a theme change, told while it is enabled.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/Observable.h"

/// What the theme catalogue notifies after a theme change.
class ITemaSticher : public Kivra::IObserver<> {};

class TemaSwitcher : public engine::Component, public ITemaSticher {
  public:
    using ObserverMessages = Kivra::ObserverMessages<void>;
    engine::Event<> temaSwitchEvent;

    void OnNotify() override { TemaSwitch(); }
    void TemaSwitch() { temaSwitchEvent.Invoke(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
