// The game's button: pressed at once to 0.9 scale with a hit area grown by 10 units while
// held, tinted by its colour state, and the click sound after its action.
#pragma once

#include <cstdint>

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

enum class ButonColorState : std::uint8_t {
    normalColor = 0,
    highLightColor = 1,
    disabledColor = 2
};

/// On a UI node with an Image (the touch image). Main thread only; the tint and the press
/// ignore the time scale, so the button works on a paused screen.
class ButonKod : public engine::PointerHandler {
  public:
    static constexpr float colorNormal = 0;
    static constexpr float colorHighLight = 0.05f;
    static constexpr float colorDisabled = 0.4f;
    /// Hit-area margin per side while pressed, canvas units of the button (negative grows).
    static constexpr float _paddingKUCUK = -10;
    static constexpr float _scaleFloatKUCUK = 0.9f;

    /// The action; the click sound plays after it.
    engine::Event<> onClick;
    /// Scale the first child instead of the button, and keep the hit area as it is.
    bool AltButonSystem = false;
    /// Tinted by the colour states (its own colour times the state's); the button's own image
    /// when not set.
    engine::Handle<engine::Image> butonIconImage;
    engine::Color normalColor = engine::Color::White();
    engine::Color disabledButonColor = engine::Color::Hex(0xC8C8C8, 128.0f / 255.0f);

    bool interactable() const { return _interactable; }
    /// On a change only: stores it and shows the normal or the disabled colour.
    void SetInteractable(bool on);
    /// Held down with the finger on it.
    bool basili() const { return basili_; }
    /// The colour a state gives (normalColor blended towards its target).
    engine::Color StateColor(ButonColorState state) const;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;

  protected:
    void OnEnable() override;
    void OnDisable() override { NormalLook(); }

  private:
    void PressedLook();
    void NormalLook();
    void SwitchButonImageColor(ButonColorState state);

    bool _interactable = true;
    bool basili_ = false;
    /// The icon's own colour, which the state colour multiplies (the engine's tint of a
    /// canvas renderer), taken the first time the button is enabled.
    engine::Color iconTaban_ = engine::Color::White();
    bool iconTabanAlindi_ = false;
    engine::Handle<engine::Image> butonRaycastImage;
};
