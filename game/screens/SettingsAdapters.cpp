/*
 * Each call resolves the handle anew, so a control destroyed between two calls is noticed and the
 * adapter's own event returned.
 */
#include "game/screens/SettingsAdapters.h"

void SettingsToggleAdapter::SetIsOn(bool on) {
    if (engine::Toggle* t = toggle_.Get()) t->SetIsOn(on);
}

engine::Event<bool>& SettingsToggleAdapter::onValueChanged() {
    engine::Toggle* t = toggle_.Get();
    return t ? t->onValueChanged : detached_;
}

engine::Event<>& SettingsButtonAdapter::onClick() {
    ButonKod* b = button_.Get();
    return b ? b->onClick : detached_;
}
