#include "game/state/ReducedMotion.h"

#include "game/state/StateServices.h"

bool ReducedMotion::On() {
    StateServices* s = StateServices::Current();
    return s && s->store().GetInt(kKey, 0) == 1;
}

void ReducedMotion::Set(bool on) {
    StateServices* s = StateServices::Current();
    if (!s) return;
    s->store().SetInt(kKey, on ? 1 : 0);
    s->store().Save();
}
