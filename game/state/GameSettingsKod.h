// The settings screen's content: sound, vibration and dark-mode toggles, the language button
// and the privacy-page button.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

/// The slice of a UI toggle the screen needs; the UI toolkit's toggle is adapted to it.
class ISettingsToggle {
  public:
    virtual ~ISettingsToggle() = default;
    /// Shows `on`; raises onValueChanged when the value changes.
    virtual void SetIsOn(bool on) = 0;
    virtual engine::Event<bool>& onValueChanged() = 0;
};

/// The slice of a button the screen needs.
class ISettingsButton {
  public:
    virtual ~ISettingsButton() = default;
    virtual engine::Event<>& onClick() = 0;
};

/// The controls are set by the layout and must outlive this component. The toggles are set to
/// the current settings before any handler is attached, so opening the screen changes nothing.
class GameSettingsKod : public engine::Component {
  public:
    void SelectLanguage();
    void SoundsAyarToggleFONK(bool acikMi);
    void TitresimAyarToggleFONK(bool acikMi);
    /// Flips the colour mode; the toggle's value is not used.
    void DarkModeToggleFONK(bool acikMi);
    /// Opens the privacy page (a build setting) in the browser.
    void PrivacyPolicyButtonRUN();

    ISettingsButton* privacyPolicyButton = nullptr;
    ISettingsButton* selectLanguageBtn = nullptr;
    ISettingsToggle* soundsAyarToggle = nullptr;
    ISettingsToggle* titresimAyarToggle = nullptr;
    ISettingsToggle* darkModeAyarToggle = nullptr;

    /// The colour-mode switch; until the colour-mode manager sets it, the bare setting flips.
    static inline std::function<void()> darkLightModeSwitch;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ToggleButonlariAta();

    bool toggleLarAtandı = false;
};
