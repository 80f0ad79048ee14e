/*
 * Tracks a button's held state from pointer events and passes clicks on to onClick while
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (interactable_) pressed_ = true;
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerEnter(const PointerEvent& e) {
    // A finger that slides off and back presses again, provided its press began here.
    if (interactable_ && e.pressTarget == this) pressed_ = true;
}

void Button::OnPointerExit(const PointerEvent&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) onClick.Invoke();
}

}  // namespace engine
