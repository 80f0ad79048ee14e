/*
 * Reads and writes the ghost setting through the current StateServices; without one it reads as on
 * and a write is dropped.
 */
#include "game/state/HayaletAyari.h"

#include "game/state/StateServices.h"

bool HayaletAyari::On() {
    StateServices* s = StateServices::Current();
    return !s || s->store().GetInt(kKey, 1) != 0;
}

void HayaletAyari::Set(bool on) {
    StateServices* s = StateServices::Current();
    if (!s) return;
    s->store().SetInt(kKey, on ? 1 : 0);
    s->store().Save();
}
