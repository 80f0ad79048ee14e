// An on/off control: a click flips it; its change event tells listeners.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// On a node with a raycast-target graphic. The optional check graphic is enabled while on.
class Toggle : public PointerHandler {
  public:
    /// Fired with the new value whenever the value changes, except through SetIsOnWithoutNotify.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    /// Changes the value (and the check graphic) without firing onValueChanged, for showing a
    /// stored setting.
    void SetIsOnWithoutNotify(bool on);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    /// Shown while on; may be empty.
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(const PointerEvent& e) override;

  private:
    void ShowCheck();
    Handle<Graphic> check_;
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace engine
