/*
 * Holds the three switches in static members, so reading them costs no store access, and passes
 * each change on to the key-value store at once. Init fills the members from the store, and
 * Shutdown puts them back to their defaults. The vibration, frame-rate and language calls act
 * through pointers kept in def_, which Settings borrows and does not own.
 */
#include "game/state/Settings.h"

#include "engine/app/App.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibration.h"

void Settings::Init(const SettingsDef& def) {
    def_ = def;
    if (!def_.store) return;
    _soundsBool = def_.store->GetInt(kSoundsKey, 1) == 1;
    _titresimBool = def_.store->GetInt(kTitresimKey, 1) == 1;
    _darkModeBool = def_.store->GetInt(kDarkModeKey, 0) == 1;
    // A stored 5 reads as off above, so it is written back as 0.
    def_.store->SetInt(kSoundsKey, _soundsBool ? 1 : 0);
    def_.store->SetInt(kTitresimKey, _titresimBool ? 1 : 0);
    def_.store->SetInt(kDarkModeKey, _darkModeBool ? 1 : 0);
    def_.store->Save();
}

void Settings::Shutdown() {
    // Drops the borrowed pointers, so a later call finds null instead of a destroyed object.
    def_ = {};
    _soundsBool = true;
    _titresimBool = true;
    _darkModeBool = false;
}

void Settings::Store(const char* key, bool value) {
    if (!def_.store) return;
    def_.store->SetInt(key, value ? 1 : 0);
    def_.store->Save();
}

void Settings::INITSettings() {
    if (engine::App* app = engine::App::TryCurrent()) app->SetTargetFrameRate(def_.targetFrameRate);
}

void Settings::SoundsAyar(bool acikMi) {
    _soundsBool = acikMi;
    Store(kSoundsKey, acikMi);
}

void Settings::TitresimAyar(bool acikMi) {
    _titresimBool = acikMi;
    Store(kTitresimKey, acikMi);
    // RunVibrate tests the value set above, so switching off stays silent.
    RunVibrate(0.2f);
}

void Settings::RunVibrate(float duration) {
    if (!_titresimBool || !def_.vibration) return;
    def_.vibration->Play({.durationSeconds = duration, .amplitude = 0.2f, .frequency = 0.2f});
}

void Settings::DarkModeAyarSWITCH() {
    _darkModeBool = !_darkModeBool;
    Store(kDarkModeKey, _darkModeBool);
}

void Settings::LocaleSelected() {
    engine::Localization* loc = def_.localization;
    if (!loc || loc->languages().empty()) return;
    // With three languages, index 2 becomes 3 and wraps to 0.
    int next = loc->selectedIndex() + 1;
    if (next >= static_cast<int>(loc->languages().size())) next = 0;
    loc->Select(next);
}
