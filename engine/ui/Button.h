// A plain clickable control: an onClick event and an interactable switch.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// On a node with a raycast-target graphic (its own or a child's). While interactable it
/// tracks whether it is held down under the finger and fires onClick on a click.
class Button : public PointerHandler {
  public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Held down with the finger over it.
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
