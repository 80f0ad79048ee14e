/*
 * Picks and creates the per-user folder, locks it against a second process, and tells when an
 * outside path leads to one of the folder's own files. That last check compares device and inode,
 * while the lock table is keyed by a canonical path. Each lock owns two open descriptors, and a
 * process-wide table of weak pointers lets later callers share it. Resolving the folder comes
 * first, since Acquire opens it but does not create it.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // SDL allocates this string, so it is copied into the path and then given back with SDL_free.
    char* pref = SDL_GetPrefPath("yorunge", appName);
    if (!pref) return std::nullopt;
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
#endif
}

// Weak pointers, so the table never keeps a lock alive: once the last holder lets go, lock() on
// the entry gives null and the next Acquire locks anew and overwrites it.
std::map<std::filesystem::path, std::weak_ptr<DataFolderLock>>& Held() {
    static std::map<std::filesystem::path, std::weak_ptr<DataFolderLock>> held;
    return held;
}

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

// What the path names once links are followed; nullopt when nothing is there.
std::optional<FileId> IdOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// One of `names`, or a kept copy of one: "<name>.unreadable" or "<name>.unreadable.N".
bool IsOwnName(const std::string& name, const std::vector<std::string>& names) {
    for (const std::string& own : names) {
        if (name == own) return true;
        const std::string kept = own + ".unreadable";
        if (name.compare(0, kept.size(), kept) != 0) continue;
        const std::string rest = name.substr(kept.size());
        if (rest.empty()) return true;
        // The suffix needs a dot and at least one digit: with the own name "save",
        // "save.unreadable.12" leaves ".12" and matches, while "save.unreadable." and
        // "save.unreadable.old" do not.
        if (rest.size() > 1 && rest[0] == '.' &&
            std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return true;
    }
    return false;
}

}  // namespace

std::string OwnFileAt(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const std::vector<std::string>& names) {
    const std::optional<FileId> folderId = IdOf(folder);
    if (!folderId) return {};
    std::error_code ec;
    // Something already there, under whatever name or link: the same file as an own one.
    if (const std::optional<FileId> target = IdOf(path)) {
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // A hard link elsewhere to an own file has the same inode, so it is found here and
            // reported under the name it has in the folder.
            if (IsOwnName(name, names) && IdOf(it->path()) == target) return name;
        }
    }
    // Not there yet: the file a write would create. A dangling link is followed to where it
    // points, since opening it for writing creates its target.
    std::filesystem::path at = path;
    // The hop limit ends a cycle of links. A relative link target counts from the link's own
    // folder, so "/a/link" holding "../b/save" becomes "/a/../b/save".
    for (int hops = 0; hops < 16 && std::filesystem::is_symlink(at, ec); ++hops) {
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    const std::string name = at.filename().string();
    if (!IsOwnName(name, names)) return {};
    const std::filesystem::path parent = at.has_parent_path() ? at.parent_path() : ".";
    return IdOf(parent) == folderId ? name : std::string();
}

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
    // The outcome is judged by the check below, not by this call's result: a folder that was
    // already there is fine.
    std::filesystem::create_directories(*folder, ec);
    if (!std::filesystem::is_directory(*folder, ec))
        return fail("cannot create " + folder->string() + (ec ? ": " + ec.message() : ""));
    // Making, renaming and removing files in a folder takes both write and search permission on
    // it.
    if (::access(folder->c_str(), W_OK | X_OK) != 0)
        return fail("cannot write into " + folder->string() + ": " + std::strerror(errno));
    return folder;
}

std::shared_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = folder;
    // This lookup must come before any flock: a lock belongs to the open file, so a second open in
    // the same process would conflict with our own lock and be taken for another instance.
    if (auto held = Held()[key].lock()) return held;
    const auto fail = [error](const std::string& what, int e) -> std::shared_ptr<DataFolderLock> {
        if (error)
            *error = e == EWOULDBLOCK ? std::string("another instance of the game is using it")
                                      : what + ": " + std::strerror(e);
        return nullptr;
    };
    // Both are locked without waiting: a second instance is refused at once, never queued.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return fail("cannot open the folder", errno);
    if (::flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int e = errno;
        ::close(folderFd);
        return fail("cannot lock it", e);
    }
    // O_NOFOLLOW refuses a symbolic link under the lock file's name. O_CLOEXEC matters on both
    // descriptors: a program started from here would otherwise inherit them and could keep the
    // locks after this process ends.
    const std::filesystem::path file = folder / kFileName;
    const int fileFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fileFd < 0) {
        const int e = errno;
        ::close(folderFd);
        return fail(std::string("cannot open ") + kFileName, e);
    }
    if (::flock(fileFd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fileFd);
        ::close(folderFd);
        return fail("cannot lock it", e);
    }
    // From here the object owns both descriptors; make_shared could not reach the private
    // constructor.
    std::shared_ptr<DataFolderLock> lock(new DataFolderLock(folderFd, fileFd));
    Held()[key] = lock;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptors releases the flocks.
    ::close(fileFd_);
    ::close(folderFd_);
}

}  // namespace engine
