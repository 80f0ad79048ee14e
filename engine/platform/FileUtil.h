// Whole-file reads that never hang, never run out of memory and never throw; crash-safe
// whole-file replacement; and keeping unreadable files aside without losing earlier copies.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a read found.
enum class ReadStatus {
    Ok,
    /// Nothing at the path: a first start.
    Missing,
    /// Something is there but cannot be read now (no permission, an I/O error, a directory,
    /// a FIFO or device, a link where links are refused). Nothing may be moved or rewritten
    /// on its account: it may read fine at the next start.
    CannotRead,
    /// A regular file larger than the cap. It will be just as large at the next start, so
    /// to a loader it is a damaged file, not a passing condition (nothing of it was read).
    TooLarge,
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string data;
    /// Why it could not be read, for a log line ("permission denied", "not a regular file").
    std::string reason;
    bool ok() const { return status == ReadStatus::Ok; }
};

struct ReadLimits {
    /// Files above this size are refused (TooLarge), so that a huge file cannot exhaust
    /// memory.
    std::size_t maxBytes = 16u << 20;
    /// False: a symbolic link at the path itself is refused (files the game writes itself).
    bool followLinks = true;
};

/// The cap for the files the game writes into its data folder (save, store, vector, backup):
/// they are a few KiB, so this is generous.
inline constexpr ReadLimits kDataFileLimits{.maxBytes = 1u << 20, .followLinks = false};

/// Reads a regular file whole: opened without blocking (a FIFO cannot stall the caller),
/// checked with fstat to be a regular file (a device such as /dev/zero is refused before a
/// byte is read), capped in size. Any thread.
FileRead ReadFile(const std::filesystem::path& path, ReadLimits limits = {});

/// The whole file as bytes; nullopt when it is missing, cannot be read or is too large (see
/// ReadFile).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Replaces files whole so that a crash or power loss at any moment leaves either the old
/// content or the new one, never a mix: write a uniquely named temporary file beside the
/// target, flush it to disk, rename it over the target, flush the folder. Safe to call from
/// one thread at a time per target; the real writer keeps no state.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    /// True when path now holds data. On false the old file is untouched, the temporary file
    /// is removed and a log line says which step failed.
    bool WriteAtomically(const std::filesystem::path& path, std::string_view data);

    /// The pattern of the temporary files for a target: "<name>.tmp.XXXXXX" in the same
    /// folder (mkstemp fills in the X's).
    static std::filesystem::path TempPatternFor(const std::filesystem::path& path);

  protected:
    /// Writes up to size bytes to fd; returns the count written or -1. A seam for tests that
    /// cut a save short.
    virtual long WriteSome(int fd, const char* data, std::size_t size);
};

/// Removes the temporary files that writers killed midway left in `folder` (names made by
/// TempPatternFor); only safe while no other process writes there (hold the folder's lock).
/// How many were removed.
int RemoveLeftTemporaries(const std::filesystem::path& folder);

/// The process-wide real writer.
FileWriter& DefaultFileWriter();

/// How many copies of one unreadable file are kept; the oldest goes when another is kept.
inline constexpr int kKeptCopies = 8;

/// Moves `file` aside as "<name>.unreadable" (the first) or "<name>.unreadable.N" (N one more
/// than the newest kept), never over an existing copy, then removes the oldest copies beyond
/// `keep`. The kept copy's path, or nullopt (with `error` set) when the move failed.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               int keep = kKeptCopies,
                                               std::string* error = nullptr);

/// The kept copies of `file`, oldest first.
std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file);

}  // namespace engine
