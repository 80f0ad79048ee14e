/*
 * Answers colour queries by reading the dark flag from Settings each time, so no second copy of
 * the mode can drift from it. Elements are told the flag when they register and again after each
 * SwitchDarkLightMode. Awake also installs two static hooks that reach the manager from the
 * settings screen and the fader, and OnDestroy takes them out.
 */
#include "game/shop/DarkLightModeManager.h"

#include <algorithm>

#include "game/shop/TemaData.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/GameSettingsKod.h"
#include "game/state/Settings.h"

engine::Color TemaTextDarkLightModeCOLOR::GetTemaTextDarkLightModeCOLOR() const {
    return DarkLightModeManager::GetIsDarkMode() ? darkTextColor : lightTextColor;
}

bool DarkLightModeManager::GetIsDarkMode() {
    return Settings::DarkModeBool();
}

engine::Color DarkLightModeManager::GETColorDarkLightMode() const {
    return GetIsDarkMode() ? DarkModeColor : LightModeColor;
}

engine::Color DarkLightModeManager::GETDarkLightModeWithType(DarkLightModeType type) const {
    const bool dark = GetIsDarkMode();
    switch (type) {
        case DarkLightModeType::UI:
            return dark ? DarkModeColor : LightModeColor;
        case DarkLightModeType::ReserveUI:
            return dark ? LightModeColor : DarkModeColor;
        case DarkLightModeType::TemaTextColor:
            if (TemaData* tema = TemaData::Current())
                return tema->CurrentTemaItem()
                    .temaTextDarkLightModeCOLOR.GetTemaTextDarkLightModeCOLOR();
            // Without theme data the struct's defaults apply: white text in light mode, black in
            // dark.
            return TemaTextDarkLightModeCOLOR{}.GetTemaTextDarkLightModeCOLOR();
    }
    return engine::Color::White();
}

void DarkLightModeManager::AddDarkLighModeList(IDarkLightMode& element) {
    // Comes before the duplicate check, so an element added twice is refreshed again but listed
    // once.
    element.OnNotify(GetIsDarkMode());
    if (std::find(kayitlilar_.begin(), kayitlilar_.end(), &element) != kayitlilar_.end()) return;
    // This list serves the duplicate check and the count, while darkLighModeList does the
    // notifying; adding and removing must change both together.
    kayitlilar_.push_back(&element);
    darkLighModeList.AddObserver(&element);
}

void DarkLightModeManager::RemoveDarkLightModeList(IDarkLightMode& element) {
    std::erase(kayitlilar_, &element);
    darkLighModeList.RemoveObserver(&element);
}

void DarkLightModeManager::SwitchDarkLightMode() {
    // Flipped first: Notify passes on the new flag, and the elements' colour queries read it from
    // Settings.
    Settings::DarkModeAyarSWITCH();
    darkLighModeList.Notify<bool>(GetIsDarkMode());
}

void DarkLightModeManager::Awake() {
    SingletonComponentDontDestroy::Awake();
    // An instance that does not hold the singleton slot leaves the hooks alone, here and in
    // OnDestroy, where it would otherwise clear those of the one in use.
    if (instance() != this) return;
    // The settings screen lives below this layer; it flips the mode through this hook.
    GameSettingsKod::darkLightModeSwitch = [] {
        if (DarkLightModeManager* m = instance()) m->SwitchDarkLightMode();
    };
    FaderScreenKod::colourMode = [] {
        DarkLightModeManager* m = instance();
        return m ? m->GETColorDarkLightMode() : engine::Color::White();
    };
}

void DarkLightModeManager::OnDestroy() {
    if (instance() != this) return;
    GameSettingsKod::darkLightModeSwitch = nullptr;
    FaderScreenKod::colourMode = nullptr;
}
