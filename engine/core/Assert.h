// Checks of the engine's and the game's contracts: a broken invariant stops the process at
// once with a message naming the place, the condition and what to do about it, instead of
// going on silently with a null, a stale key or a half-built scene.
//
//   YORUNGE_ASSERT(cond, message, parts...)  on in every build but Release and MinSizeRel, so
//                                         the optimised build the tests use (RelWithDebInfo)
//                                         and the sanitizer builds keep them
//   YORUNGE_FAIL(parts...)                the same for a place that must never be reached
//   YORUNGE_DEBUG_ASSERT(cond, parts...)  Debug builds only (the sanitizer build): for checks
//                                         on hot paths whose cost would show in a benchmark
//
// The message parts are streamed into one text (`"slot ", index, " is free"`) and only
// evaluated when the check fails. Write them as the fix a reader needs: what was wrong, and
// what the caller should do instead ("... was destroyed; keep a Handle and test it"). The
// condition is evaluated once, and only where the check is on: it must have no side effect.
//
// A failure writes one block to stderr,
//   assertion failed: engine/core/SlotMap.h:99: !IsLive(index)
//     SlotMap::Free of slot 3, which still holds a live value: Retire its key first (or ...)
// and aborts (so a test's death test, a debugger or a core dump sees it).
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>

#if defined(YORUNGE_ASSERTS_OFF)
#define YORUNGE_ASSERTS_ENABLED 0
#else
#define YORUNGE_ASSERTS_ENABLED 1
#endif

#if YORUNGE_ASSERTS_ENABLED && !defined(NDEBUG)
#define YORUNGE_DEBUG_CHECKS_ENABLED 1
#else
#define YORUNGE_DEBUG_CHECKS_ENABLED 0
#endif

namespace engine {

/// Whether YORUNGE_ASSERT checks run in this build.
inline constexpr bool kAssertsEnabled = YORUNGE_ASSERTS_ENABLED != 0;
/// Whether Debug-only checks (YORUNGE_DEBUG_ASSERT, the App's end-of-frame check) run.
inline constexpr bool kDebugChecksEnabled = YORUNGE_DEBUG_CHECKS_ENABLED != 0;

namespace detail {

/// Writes the failure (file, line, condition, message) to stderr and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition,
                               const std::string& message);

template <class... Parts>
std::string AssertMessage(const Parts&... parts) {
    if constexpr (sizeof...(Parts) == 0) {
        return {};
    } else {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
}

}  // namespace detail
}  // namespace engine

#if YORUNGE_ASSERTS_ENABLED
#define YORUNGE_ASSERT(cond, message, ...)                                            \
    do {                                                                              \
        if (!(cond)) [[unlikely]]                                                     \
            ::engine::detail::AssertFailed(                                           \
                __FILE__, __LINE__, #cond,                                            \
                ::engine::detail::AssertMessage(message __VA_OPT__(, ) __VA_ARGS__)); \
    } while (false)
#define YORUNGE_FAIL(message, ...)         \
    ::engine::detail::AssertFailed(        \
        __FILE__, __LINE__, "unreachable", \
        ::engine::detail::AssertMessage(message __VA_OPT__(, ) __VA_ARGS__))
#else
// Not evaluated, but still compiled: a variable used only in a check raises no warning.
#define YORUNGE_ASSERT(cond, message, ...) \
    do {                                   \
        (void)sizeof(!(cond));             \
    } while (false)
#define YORUNGE_FAIL(message, ...) ::std::abort()
#endif

#if YORUNGE_DEBUG_CHECKS_ENABLED
#define YORUNGE_DEBUG_ASSERT(cond, message, ...) \
    YORUNGE_ASSERT(cond, message __VA_OPT__(, ) __VA_ARGS__)
#else
#define YORUNGE_DEBUG_ASSERT(cond, message, ...) \
    do {                                         \
        (void)sizeof(!(cond));                   \
    } while (false)
#endif
