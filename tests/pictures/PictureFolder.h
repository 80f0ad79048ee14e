// Where the pictures go: the folder scripts/pictures names (YORUNGE_SHOT_DIR), made if missing.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace runtest {

inline std::filesystem::path PictureFolder() {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    const std::filesystem::path out = dir && *dir ? dir : "pictures";
    std::filesystem::create_directories(out);
    return out;
}

}  // namespace runtest
