#include "game/state/ReducedMotion.h"

#include <string>

#include "game/state/StateServices.h"

namespace {
// Read at every shake and flash: one string for the key, so a read allocates nothing.
const std::string& Key() {
    static const std::string key = ReducedMotion::kKey;
    return key;
}
}  // namespace

bool ReducedMotion::On() {
    StateServices* s = StateServices::Current();
    return s && s->store().GetInt(Key(), 0) == 1;
}

void ReducedMotion::Set(bool on) {
    StateServices* s = StateServices::Current();
    if (!s) return;
    s->store().SetInt(Key(), on ? 1 : 0);
    s->store().Save();
}
