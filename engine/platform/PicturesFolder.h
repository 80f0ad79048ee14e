// Where the desktop keeps the user's pictures: the score card is written there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The pictures folder of XDG's user directories: XDG_PICTURES_DIR as user-dirs.dirs sets it
/// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs; "$HOME/..." or an absolute
/// path), else ~/Pictures. nullopt without a home. Not created.
std::optional<std::filesystem::path> PicturesFolder();
/// The XDG_PICTURES_DIR value of a user-dirs.dirs text, with $HOME expanded to `home`; nullopt
/// when the text does not set it to "$HOME/..." or an absolute path.
std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home);

}  // namespace engine
