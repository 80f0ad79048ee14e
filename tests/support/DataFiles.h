// Helpers for tests of the data folder's files: a writer that stops midway as a killed process
// would, writing a file's text, and the leftovers an atomic write must never leave.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtil.h"

namespace testutil {

/// Writes only the first `budget` bytes of a file and then fails, like a process killed midway.
class CutShortWriter : public engine::FileWriter {
  public:
    explicit CutShortWriter(std::size_t budget) : budget_(budget) {}

  protected:
    long WriteSome(int fd, const char* data, std::size_t size) override {
        if (budget_ == 0) return -1;
        const std::size_t n = std::min(size, budget_);
        budget_ -= n;
        return FileWriter::WriteSome(fd, data, n);
    }

  private:
    std::size_t budget_;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// The temporary files of atomic writes left in a folder.
inline std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp.") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

}  // namespace testutil
