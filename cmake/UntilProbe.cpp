// Compiled by ctest's Routines.* probes: a wait on a predicate that owns a string must be
// refused (YORUNGE_PROBE_BY_Value), the same wait on a reference must compile
// (YORUNGE_PROBE_BY_Reference, which shows the probe itself is sound).
#include <string>

#include "engine/routine/Routine.h"

engine::Routine WaitForName(const std::string& wanted, const std::string& name) {
#if defined(YORUNGE_PROBE_BY_Value)
    co_await engine::Until([wanted, &name] { return name == wanted; });
#else
    co_await engine::Until([&wanted, &name] { return name == wanted; });
#endif
}
