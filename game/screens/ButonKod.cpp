/*
 * Turns pointer events into a button's pressed look, tint and click. Down, or re-entry during its
 * own press, shrinks the button; exit, release and click restore it. _interactable gates the
 * input, while basili_ records whether a pressed look still has to be undone.
 */
#include "game/screens/ButonKod.h"

#include "engine/math/Vector.h"
#include "engine/scene/Node.h"
#include "game/state/GameManager.h"
#include "game/state/SoundManager.h"

using namespace engine;

namespace {
Color Blend(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void ButonKod::OnEnable() {
    if (Image* own = node().GetComponent<Image>()) {
        butonRaycastImage = own;
        if (!butonIconImage) butonIconImage = own;
    }
    // The base colour is read only once, because SwitchButonImageColor writes the tinted result to
    // the same image. Reading it at each enable would stack tints: 0.8 under a tint of 0.5 becomes
    // 0.4, then 0.2.
    if (!iconTabanAlindi_)
        if (Image* icon = butonIconImage.Get()) {
            iconTaban_ = icon->color();
            iconTabanAlindi_ = true;
        }
    SwitchButonImageColor(_interactable ? ButonColorState::normalColor
                                        : ButonColorState::disabledColor);
}

void ButonKod::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    // Restored here because exit and click are ignored once the flag is off.
    if (!on) NormalLook();
    SwitchButonImageColor(on ? ButonColorState::normalColor : ButonColorState::disabledColor);
}

Color ButonKod::StateColor(ButonColorState state) const {
    switch (state) {
        case ButonColorState::normalColor:
            return Blend(normalColor, Color::White(), colorNormal);
        case ButonColorState::highLightColor:
            return Blend(normalColor, Color::White(), colorHighLight);
        case ButonColorState::disabledColor:
            return Blend(normalColor, disabledButonColor, colorDisabled);
    }
    return normalColor;
}

void ButonKod::SwitchButonImageColor(ButonColorState state) {
    // Before the first OnEnable there is no base colour to tint, so an earlier SetInteractable
    // changes just the flag and OnEnable applies the matching tint.
    if (Image* icon = butonIconImage.Get(); icon && iconTabanAlindi_)
        icon->SetColor(iconTaban_ * StateColor(state));
}

void ButonKod::PressedLook() {
    basili_ = true;
    Node* target = &node();
    // In this mode only the first child shrinks. The button's own node keeps its size, so its hit
    // margin needs no change.
    if (AltButonSystem && node().childCount() > 0) target = &node().child(0);
    const Vec3 s = target->localScale();
    target->SetLocalScale({_scaleFloatKUCUK, _scaleFloatKUCUK, s.z});
    if (!AltButonSystem)
        if (Image* img = butonRaycastImage.Get())
            img->SetHitMargin({_paddingKUCUK, _paddingKUCUK, _paddingKUCUK, _paddingKUCUK});
}

void ButonKod::NormalLook() {
    basili_ = false;
    Node* target = &node();
    if (AltButonSystem && node().childCount() > 0) target = &node().child(0);
    target->SetLocalScale({1, 1, 1});
    if (!AltButonSystem)
        if (Image* img = butonRaycastImage.Get()) img->SetHitMargin({});
}

void ButonKod::OnPointerDown(const PointerEvent&) {
    if (_interactable) PressedLook();
}

void ButonKod::OnPointerEnter(const PointerEvent& e) {
    // Only a press that began on this button counts; one dragged in from elsewhere does not shrink
    // it.
    if (_interactable && e.pressTarget == this) PressedLook();
}

void ButonKod::OnPointerExit(const PointerEvent&) {
    if (_interactable) NormalLook();
}

void ButonKod::OnPointerUp(const PointerEvent&) {
    // A release off the button sends no click; the look must still come back.
    if (basili_) NormalLook();
}

void ButonKod::OnPointerClick(const PointerEvent&) {
    if (!_interactable) return;
    // The look is reset before the handlers run, since a handler may close the screen the button
    // is on.
    NormalLook();
    onClick.Invoke();
    if (GameManager* gm = GameManager::instance())
        if (SoundManager* sound = gm->soundManager.Get()) sound->PlaySfx_buttonClick();
}
