/*
 * Keeps the value and the check graphic in step, updating both before onValueChanged fires so that
 * listeners read the new state; setting the current value again fires nothing.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    ShowCheck();
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable_) SetIsOn(!isOn_);
}

}  // namespace engine
