// A fresh folder for a benchmark's files: on tmpfs, so a figure is the code's work and not the
// disk's, unless YORUNGE_BENCH_DIR names a folder on a real disk to see what an fsync costs there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace bench {

/// Makes and returns `<base>/<prefix><random>`; the caller removes it.
inline std::filesystem::path MakeBenchFolder(const std::string& prefix) {
    std::random_device rd;
    const char* chosen = std::getenv("YORUNGE_BENCH_DIR");
    const std::filesystem::path base = chosen ? std::filesystem::path(chosen)
                                       : std::filesystem::exists("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / (prefix + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace bench
