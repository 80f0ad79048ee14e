/*
 * Ties the settings screen's controls to the stored settings. Start copies the current values into
 * the toggles and then attaches the listeners, which pass a change on to Settings or the
 * colour-mode switch and a button press to the language choice or the web page. OnDestroy takes
 * the listeners off again.
 */
#include "game/state/GameSettingsKod.h"

#include "game/state/Settings.h"
#include "game/state/StateServices.h"

void GameSettingsKod::Start() {
    if (soundsAyarToggle) soundsAyarToggle->SetIsOn(Settings::SoundsBool());
    if (titresimAyarToggle) titresimAyarToggle->SetIsOn(Settings::TitresimBool());
    // DarkModeToggleFONK flips the mode whatever value it gets, so with its listener already
    // attached, showing a stored dark mode here could switch it off.
    if (darkModeAyarToggle) darkModeAyarToggle->SetIsOn(Settings::DarkModeBool());
    ToggleButonlariAta();
}

void GameSettingsKod::ToggleButonlariAta() {
    if (toggleLarAtandı) return;
    // A second pass would attach the listeners twice, and one dark-mode tap would then flip twice
    // and change nothing. A control that is null now gets no listener later, because the flag
    // blocks another pass.
    toggleLarAtandı = true;
    if (selectLanguageBtn) selectLanguageBtn->onClick().AddListener([this] { SelectLanguage(); });
    if (privacyPolicyButton)
        privacyPolicyButton->onClick().AddListener([this] { PrivacyPolicyButtonRUN(); });
    if (soundsAyarToggle)
        soundsAyarToggle->onValueChanged().AddListener(
            [this](bool on) { SoundsAyarToggleFONK(on); });
    if (titresimAyarToggle)
        titresimAyarToggle->onValueChanged().AddListener(
            [this](bool on) { TitresimAyarToggleFONK(on); });
    if (darkModeAyarToggle)
        darkModeAyarToggle->onValueChanged().AddListener(
            [this](bool on) { DarkModeToggleFONK(on); });
}

void GameSettingsKod::OnDestroy() {
    if (!toggleLarAtandı) return;
    // The listeners capture this and the controls outlive it, so one left attached would call into
    // a destroyed component.
    if (selectLanguageBtn) selectLanguageBtn->onClick().RemoveAll();
    if (privacyPolicyButton) privacyPolicyButton->onClick().RemoveAll();
    if (soundsAyarToggle) soundsAyarToggle->onValueChanged().RemoveAll();
    if (titresimAyarToggle) titresimAyarToggle->onValueChanged().RemoveAll();
    if (darkModeAyarToggle) darkModeAyarToggle->onValueChanged().RemoveAll();
    toggleLarAtandı = false;
}

void GameSettingsKod::SelectLanguage() {
    Settings::LocaleSelected();
}
void GameSettingsKod::SoundsAyarToggleFONK(bool acikMi) {
    Settings::SoundsAyar(acikMi);
}
void GameSettingsKod::TitresimAyarToggleFONK(bool acikMi) {
    Settings::TitresimAyar(acikMi);
}

void GameSettingsKod::DarkModeToggleFONK(bool) {
    if (darkLightModeSwitch)
        darkLightModeSwitch();
    else
        Settings::DarkModeAyarSWITCH();
}

void GameSettingsKod::PrivacyPolicyButtonRUN() {
    // No page set (the shipped default): nothing to open; the settings screen hides the button.
    if (StateServices* services = StateServices::Current())
        if (const std::string page = services->buildSettings().privacyPolicyUrl(); !page.empty())
            services->webPage().Open(page);
}
