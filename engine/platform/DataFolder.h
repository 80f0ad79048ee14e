// Where the game keeps its per-user files (save file, key-value store).
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

/// The per-user data folder: `given` when set (the --data-dir flag), else
/// $XDG_DATA_HOME/<app> or ~/.local/share/<app> on Linux, else SDL's preferences path.
/// Created with its parents when missing; nullopt when it cannot be created.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& given, const char* appName = "yorunge");

}  // namespace engine
