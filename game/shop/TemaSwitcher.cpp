/*
 * While enabled, keeps the component subscribed to the current TemaData, unless its redraw event
 * has nothing to invoke.
 */
#include "game/shop/TemaSwitcher.h"

#include "game/shop/TemaData.h"

void TemaSwitcher::OnEnable() {
    if (temaSwitchEvent.Empty()) return;
    if (TemaData* tema = TemaData::Current()) tema->temaSwitcherTEST.AddObserver(this);
}

void TemaSwitcher::OnDisable() {
    if (TemaData* tema = TemaData::Current()) tema->temaSwitcherTEST.RemoveObserver(this);
}
