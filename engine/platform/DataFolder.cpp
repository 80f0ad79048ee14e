#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/app/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> PlatformDefault(const char* appName) {
#if defined(__linux__)
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::nullopt;
#else
    char* pref = SDL_GetPrefPath("yorunge", appName);
    if (!pref) return std::nullopt;
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
#endif
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& given, const char* appName) {
    std::optional<std::filesystem::path> folder = given ? given : PlatformDefault(appName);
    if (!folder) {
        Log("data folder: no home folder to put it in");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    if (ec || !std::filesystem::is_directory(*folder, ec)) {
        Log("data folder: cannot create ", folder->string());
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
