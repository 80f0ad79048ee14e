// The UI toolkit's toggle and button seen through the settings screen's two small interfaces,
// so that GameSettingsKod works against real controls without knowing the toolkit.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ButonKod.h"
#include "game/state/GameSettingsKod.h"

/// Holds a handle, not a pointer: once the toggle is destroyed the adapter does nothing and
/// hands out an event of its own, so a late detach of handlers is harmless.
class SettingsToggleAdapter final : public ISettingsToggle {
  public:
    explicit SettingsToggleAdapter(engine::Toggle* toggle = nullptr) : toggle_(toggle) {}

    /// The toggle's own SetIsOn: raises onValueChanged only when the value changes.
    void SetIsOn(bool on) override;
    /// The toggle's onValueChanged while it lives.
    engine::Event<bool>& onValueChanged() override;
    engine::Toggle* toggle() const { return toggle_.Get(); }

  private:
    engine::Handle<engine::Toggle> toggle_;
    engine::Event<bool> detached_;
};

/// Same for a button: onClick is the button's while it lives.
class SettingsButtonAdapter final : public ISettingsButton {
  public:
    explicit SettingsButtonAdapter(ButonKod* button = nullptr) : button_(button) {}

    engine::Event<>& onClick() override;
    ButonKod* button() const { return button_.Get(); }

  private:
    engine::Handle<ButonKod> button_;
    engine::Event<> detached_;
};
