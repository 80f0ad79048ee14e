// Where the game keeps its per-user files (save file, key-value store), and the lock that
// keeps two instances from writing them at once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// The per-user data folder: `given` when set (the --data-dir flag), else
/// $XDG_DATA_HOME/<app> or ~/.local/share/<app> on Linux, else SDL's preferences path.
/// Created with its parents when missing; nullopt when it cannot be created or is not a folder
/// this process can write into: the reason goes to `error`, or to the log without one.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& given, const char* appName = "yorunge",
    std::string* error = nullptr);

/// An advisory lock (flock) on "<folder>/yorunge.lock", held while the object lives. Within
/// one process every holder of a folder shares the one lock; another process is refused.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "yorunge.lock";

    /// The folder's lock, or nullptr (and `error` set) when another process holds it or the
    /// lock file cannot be opened. Main thread only.
    static std::shared_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                   std::string* error = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
