// Where the game keeps its per-user files (save file, key-value store), and the lock that
// keeps two instances from writing them at once.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The per-user data folder: `given` when set (the --data-dir flag), else
/// $XDG_DATA_HOME/<app> or ~/.local/share/<app> on Linux, else SDL's preferences path.
/// Created with its parents when missing; nullopt when it cannot be created or is not a folder
/// this process can write into: the reason goes to `error`, or to the log without one.
std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& given, const char* appName = "yorunge",
    std::string* error = nullptr);

/// When writing `path` would write one of `folder`'s own files, that file's name; else empty.
/// Own files are those named in `names` and the kept copies of them
/// ("<name>.unreadable[.N]"). Compared by device and inode, not by text: another spelling of
/// the folder (a relative path, "..", a link to it), a symbolic link and a hard link to an own
/// file are all found.
std::string OwnFileAt(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const std::vector<std::string>& names);

/// An advisory lock (flock) on the folder itself and on "<folder>/yorunge.lock", held while
/// the object lives. Within one process every holder of a folder shares the one lock; another
/// process is refused. The folder's own lock is what holds: the lock file can be deleted under
/// a running game (and a new one made by the next start); the file's lock keeps out a build
/// that knows only the file.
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
    DataFolderLock(int folderFd, int fileFd) : folderFd_(folderFd), fileFd_(fileFd) {}
    int folderFd_;
    int fileFd_;
};

}  // namespace engine
