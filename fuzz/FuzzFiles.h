// A scratch folder for fuzz targets whose loaders read real files: in memory (/dev/shm) where
// the machine has it, so that an execution costs a write and a read, not a disk flush.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        std::filesystem::path p = base / ("yorunge-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        // Removed when the fuzzer exits normally; a crash leaves it for a look.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return p;
    }();
    return folder;
}

inline void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
