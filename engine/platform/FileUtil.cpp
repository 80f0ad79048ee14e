/*
 * Reads files whole under a size cap, replaces them through a temporary file and a rename, and
 * moves unreadable ones aside under numbered names. Failures come back as a status, an empty
 * optional or false, with the reason in the result, the log or an error string. The numbered names
 * are parsed in one place, and both the choice of the next number and the removal of old copies
 * rely on that list being sorted. Temporary names are built by the writer and recognised again by
 * the cleanup, so the two must agree on the pattern.
 */
#include "engine/platform/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/Browser.h"

namespace engine {
namespace {

FileRead CannotRead(std::string reason) {
    return FileRead{.status = ReadStatus::CannotRead, .data = {}, .reason = std::move(reason)};
}

FileRead TooLarge(std::size_t cap) {
    return FileRead{.status = ReadStatus::TooLarge,
                    .data = {},
                    .reason = "larger than " + std::to_string(cap) + " bytes"};
}

// "<name>.unreadable" is copy 1, "<name>.unreadable.N" copy N; 0 for anything else.
int KeptNumber(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".unreadable";
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    if (name.size() == prefix.size()) return 1;
    // The dot and at most nine digits: the largest number, 999999999, still fits in an int.
    if (name[prefix.size()] != '.' || name.size() - prefix.size() > 10) return 0;
    int n = 0;
    for (std::size_t i = prefix.size() + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    // Copy 1 is the name without a number, so ".unreadable.1" and ".unreadable.0" are not taken as
    // copies.
    return n >= 2 ? n : 0;
}

std::vector<std::pair<int, std::filesystem::path>> NumberedCopies(
    const std::filesystem::path& file) {
    std::vector<std::pair<int, std::filesystem::path>> out;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string base = file.filename().string();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (const int n = KeptNumber(it->path().filename().string(), base); n > 0)
            out.emplace_back(n, it->path());
    }
    // Sorted by number first, so copy 10 comes after copy 9, which sorting by name would reverse.
    // KeepAside takes the last entry as the newest and removes from the front.
    std::sort(out.begin(), out.end());
    return out;
}

// rename that fails with EEXIST instead of replacing an existing target.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE  // not every C library has renameat2 (the browser build's has not)
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    // These two mean that the kernel or the filesystem lacks the operation; any other error,
    // EEXIST included, is the real answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // The filesystem cannot do it in one step: a hard link fails on an existing target.
    if (::link(from, to) == 0) return ::unlink(from);
    if (errno == EEXIST) return -1;
    struct stat st {};
    // The link failed for some other reason, such as a filesystem without hard links. lstat also
    // sees a dangling link as taken, and EEXIST is set by hand so that KeepAside tries the next
    // number.
    if (::lstat(to, &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

}  // namespace

FileRead ReadFile(const std::filesystem::path& path, ReadLimits limits) {
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (limits.followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead{};
        if (errno == ELOOP && !limits.followLinks) return CannotRead("a symbolic link");
        return CannotRead(std::strerror(errno));
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return CannotRead(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return CannotRead(S_ISDIR(st.st_mode) ? "a directory" : "not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > limits.maxBytes) return TooLarge(limits.maxBytes);
    FileRead out{.status = ReadStatus::Ok, .data = {}, .reason = {}};
    out.data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // One byte of room past the cap tells a file that grew since fstat.
        if (done == out.data.size()) {
            // Growth stops at one byte past the cap. A 100-byte file fills its first buffer, gets
            // 4096 bytes of room, and the next read returns 0 and ends the loop; a file that
            // reports size 0 but has content is read the same way.
            if (done > limits.maxBytes) break;
            out.data.resize(std::min(limits.maxBytes + 1, std::max<std::size_t>(4096, done * 2)));
        }
        const ssize_t n = ::read(fd, out.data.data() + done, out.data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return CannotRead(std::strerror(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limits.maxBytes) return TooLarge(limits.maxBytes);
    // Cuts off the unused room, also when the file shrank after fstat.
    out.data.resize(done);
    return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileRead r = ReadFile(path);
    if (!r.ok()) return std::nullopt;
    // The move is needed: a member of a local is not moved by a plain return.
    return std::move(r.data);
}

std::filesystem::path FileWriter::TempPatternFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    // Appended to the file name itself, so the temporary file lies in the target's folder and the
    // rename stays within one filesystem.
    tmp += ".tmp.XXXXXX";
    return tmp;
}

long FileWriter::WriteSome(int fd, const char* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

bool FileWriter::WriteAtomically(const std::filesystem::path& path, std::string_view data) {
    // A mutable string, because mkostemp writes the chosen letters over the X's and the rename and
    // unlink below need the final name.
    std::string tmp = TempPatternFor(path).string();
    // A unique name: two writers of one target (or two processes) never share a half file.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log("file: cannot create a temporary file for ", path.filename().string(), ": ",
            std::strerror(errno));
        return false;
    }
    const char* failed = nullptr;
    int error = 0;
    std::size_t done = 0;
    while (!failed && done < data.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from what was taken.
        const long n = WriteSome(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = "write";
            // A write of 0 bytes sets no errno and would repeat forever, so it is reported as a
            // full disk.
            error = n < 0 ? errno : ENOSPC;
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // The data must be on disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    if (!failed && ::fsync(fd) != 0) failed = "fsync", error = errno;
    // Closed even after a failure, so the descriptor does not leak; the first error is the one
    // kept for the log.
    if (::close(fd) != 0 && !failed) failed = "close", error = errno;
    if (!failed && std::rename(tmp.c_str(), path.c_str()) != 0) failed = "rename", error = errno;
    if (failed) {
        Log("file: writing ", path.filename().string(), " failed at ", failed, " (",
            std::strerror(error), "); the previous file is kept");
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk too.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Failing to open or flush the folder is not reported as an error, since the new file is
    // already in place.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    PersistDataFiles();
    return true;
}

int RemoveLeftTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "<name>.tmp.XXXXXX", the X's being mkstemp's letters and digits.
        const std::size_t at = name.rfind(".tmp.");
        // The tail is 11 characters, 5 for ".tmp." and 6 for the X's: in "save.json.tmp.a1B2c3"
        // the match is at 9 and the size is 20. A name that starts with ".tmp." has no target and
        // is left alone.
        if (at == std::string::npos || at == 0 || name.size() - at != 11) continue;
        if (!std::all_of(name.begin() + static_cast<long>(at) + 5, name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (std::filesystem::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

FileWriter& DefaultFileWriter() {
    static FileWriter writer;
    return writer;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, int keep,
                                               std::string* error) {
    auto copies = NumberedCopies(file);
    // One past the newest, not the first gap: with copies 3 to 10 left the next is 11, so number
    // order stays age order.
    int next = copies.empty() ? 1 : copies.back().first + 1;
    std::filesystem::path aside;
    int result = -1;
    // Another process may take a name between the listing and the move: try the next one.
    for (int attempt = 0; attempt < 16 && result != 0; ++attempt, ++next) {
        aside = file;
        aside += next == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(next);
        result = RenameNoReplace(file.c_str(), aside.c_str());
        // Only a taken name is worth another number; other errors would just repeat.
        if (result != 0 && errno != EEXIST) break;
    }
    if (result != 0) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    // Listed again so that the count includes the new copy and those another process made
    // meanwhile.
    copies = NumberedCopies(file);
    std::error_code ec;
    // With keep 8 and copies 2 to 10, nine in all, only copy 2 goes. At least one is kept even for
    // keep 0 or less, so that the copy just made is not removed along with the older ones.
    for (std::size_t i = 0; copies.size() - i > static_cast<std::size_t>(std::max(keep, 1)); ++i)
        std::filesystem::remove(copies[i].second, ec);
    return aside;
}

std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    for (auto& [n, path] : NumberedCopies(file)) out.push_back(std::move(path));
    return out;
}

}  // namespace engine
