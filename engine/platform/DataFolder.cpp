/*
 * Settles where the game's data lives and keeps a second instance out of it. ResolveDataFolder
 * picks, creates and checks the folder; DataFolderLock::Acquire then locks a file inside it, so
 * the folder must already exist. Callers within one process share a single lock, released when its
 * last owner lets go.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/app/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> PlatformDefault(const char* appName) {
#if defined(__linux__)
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / appName;
    return std::nullopt;
#else
    char* pref = SDL_GetPrefPath("yorunge", appName);
    if (!pref) return std::nullopt;
    std::filesystem::path path(pref);
    // SDL allocated the string; path already holds its own copy.
    SDL_free(pref);
    return path;
#endif
}

// Weak pointers, so this table never keeps a lock alive; an expired entry counts as not held.
std::map<std::filesystem::path, std::weak_ptr<DataFolderLock>>& Held() {
    static std::map<std::filesystem::path, std::weak_ptr<DataFolderLock>> held;
    return held;
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(
    const std::optional<std::filesystem::path>& given, const char* appName, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<std::filesystem::path> {
        if (error)
            *error = std::move(why);
        else
            Log("data folder: ", why);
        return std::nullopt;
    };
    std::optional<std::filesystem::path> folder = given ? given : PlatformDefault(appName);
    if (!folder) return fail("no home folder to put it in");
    if (folder->empty()) return fail("the folder name is empty");
    std::error_code ec;
    // An existing folder is fine: the directory check that follows decides, not this call's
    // result.
    std::filesystem::create_directories(*folder, ec);
    if (!std::filesystem::is_directory(*folder, ec))
        return fail("cannot create " + folder->string() + (ec ? ": " + ec.message() : ""));
    // Making files in a directory takes both write and search permission.
    if (::access(folder->c_str(), W_OK | X_OK) != 0)
        return fail("cannot write into " + folder->string() + ": " + std::strerror(errno));
    return folder;
}

std::shared_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error) {
    std::error_code ec;
    // Different spellings of one folder, such as "data" and "./data", get the same key.
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = folder;
    // A second open of the file would conflict with this process's own flock, so the held lock is
    // shared.
    if (auto held = Held()[key].lock()) return held;
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and with it the
    // lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = std::string("cannot open ") + kFileName + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may change errno.
        const int e = errno;
        ::close(fd);
        if (error)
            *error = e == EWOULDBLOCK ? "another instance of the game is using it"
                                      : std::string("cannot lock it: ") + std::strerror(e);
        return nullptr;
    }
    std::shared_ptr<DataFolderLock> lock(new DataFolderLock(fd));
    Held()[key] = lock;
    return lock;
}

// The file stays behind; only the flock marks the folder as in use, so a leftover file blocks
// nobody.
DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the flock.
    ::close(fd_);
}

}  // namespace engine
