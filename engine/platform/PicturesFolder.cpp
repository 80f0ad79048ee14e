#include "engine/platform/PicturesFolder.h"

#include <cstdlib>
#include <sstream>

#include "engine/platform/FileUtil.h"

namespace engine {

std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home) {
    std::istringstream in(text);
    std::string line;
    std::optional<std::filesystem::path> found;
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
        if (line.compare(start, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(start + kKey.size());
        while (!value.empty() &&
               (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        // The file's own form: a double-quoted "$HOME/..." or absolute path.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            const std::string rest = value.substr(std::min<std::size_t>(value.size(), 6));
            // "$HOME/" alone means the home folder: XDG says the user has no pictures folder,
            // and the files would land loose in the home: that is no answer.
            if (rest.empty()) continue;
            found = home / rest;
        } else if (!value.empty() && value.front() == '/') {
            found = std::filesystem::path(value);
        }
    }
    // A ".." would leave where the file says; such a value is not one the desktop writes.
    if (found)
        for (const auto& part : *found)
            if (part == "..") return std::nullopt;
    return found;
}

std::optional<std::filesystem::path> PicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return std::nullopt;
    std::filesystem::path config = std::filesystem::path(home) / ".config";
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') config = xdg;
    if (const auto text = ReadWholeFile(config / "user-dirs.dirs"))
        if (auto dir = PicturesDirFromUserDirs(*text, home)) return dir;
    return std::filesystem::path(home) / "Pictures";
}

}  // namespace engine
