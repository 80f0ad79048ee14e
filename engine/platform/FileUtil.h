// Whole-file reads and crash-safe whole-file replacement in the data folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The whole file as bytes; nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Replaces files whole so that a crash or power loss at any moment leaves either the old
/// content or the new one, never a mix: write a temporary file beside the target, flush it to
/// disk, rename it over the target, flush the folder. Main thread only.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    /// True when path now holds data. On false the old file is untouched and the temporary
    /// file is removed.
    bool WriteAtomically(const std::filesystem::path& path, std::string_view data);

    /// The temporary file's name for a target: "<name>.tmp" in the same folder.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

  protected:
    /// Writes up to size bytes to fd; returns the count written or -1. A seam for tests that
    /// cut a save short.
    virtual long WriteSome(int fd, const char* data, std::size_t size);
};

/// The process-wide real writer.
FileWriter& DefaultFileWriter();

}  // namespace engine
