#include "platform/core/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/ErrnoText.hpp"
#include "platform/core/WebStorage.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Appended, not "'" + string: GCC 12 at -O3 takes that for an overlapping copy (-Wrestrict).
std::string Quoted(const fs::path& p) { return std::string("'").append(p.native()).append("'"); }

constexpr std::string_view kTempMark = ".tmp";

std::uint32_t RandomBits() {
    std::uint32_t bits = 0;
#ifdef __EMSCRIPTEN__
    if (::getentropy(&bits, sizeof bits) == 0) return bits;  // the browser's crypto; no getrandom
#else
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint32_t>(ts.tv_nsec) ^ static_cast<std::uint32_t>(ts.tv_sec);
}

fs::path TempNameFor(const fs::path& file) {
    // The counter separates threads of this process; the random part separates processes whose
    // ids coincide (another container on a shared folder, a stale file of a long-dead process).
    static std::atomic<unsigned> counter{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%.*s-%ld-%u-%08x", static_cast<int>(kTempMark.size()),
                  kTempMark.data(), static_cast<long>(::getpid()), counter.fetch_add(1), RandomBits());
    fs::path temp = file;
    // += appends without a separator, so the temporary sits in the target's own folder and the
    // later rename stays on one file system: "save.dat" becomes something like
    // "save.dat.tmp-412-0-0a1b2c3d".
    temp += suffix;
    return temp;
}

// Why what is at `file` may not be replaced by a regular file; empty when nothing or a regular file is there.
std::string NotRegular(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? std::string() : ErrnoText(errno);
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    return "it is not a regular file";
}

}  // namespace

bool AtomicFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 need not set errno, yet Write builds its message from it.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void AtomicFile::SyncFolder(const fs::path& folder) {
    WebStorage::Changed();  // the browser keeps a file only once its page copies it out
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself already happened
    ::close(fd);
}

std::string AtomicFile::Write(const fs::path& file, std::string_view bytes, Replace replace) {
    const bool regularOnly = replace == Replace::RegularFileOnly;
    if (regularOnly)
        if (const std::string why = NotRegular(file); !why.empty()) return "cannot replace " + Quoted(file) + ": " + why;
    // Something already at a fresh name (a folder, a link, a stale file) only costs another name.
    constexpr int kAttempts = 16;
    fs::path temp;
    int fd = -1;
    int err = 0;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temp = TempNameFor(file);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        err = errno;
        if (fd < 0 && err != EEXIST) break;
    }
    if (fd < 0) return "cannot create " + Quoted(temp) + ": " + ErrnoText(err);

    std::string failure;
    if (!WriteAll(fd, bytes)) failure = "cannot write " + Quoted(temp) + ": " + ErrnoText(errno);
    else if (::fsync(fd) != 0) failure = "cannot sync " + Quoted(temp) + ": " + ErrnoText(errno);
    if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + Quoted(temp) + ": " + ErrnoText(errno);
    // Again at the last moment: something may have been put there while the bytes went out.
    if (failure.empty() && regularOnly)
        if (const std::string why = NotRegular(file); !why.empty()) failure = "cannot replace " + Quoted(file) + ": " + why;
    if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = "cannot replace " + Quoted(file) + ": " + ErrnoText(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    SyncFolder(file.parent_path());
    return {};
}

// For fileName "save.dat", both "save.dat.tmp" and "save.dat.tmp-412-0-0a1b2c3d" match, while
// "save.dat" is too short and "save.dat.bak" lacks the mark.
bool AtomicFile::IsTemporaryName(std::string_view name, std::string_view fileName) {
    // Also the fixed names older versions used ("<name>.tmp", "<name>.tmp<pid>").
    return name.size() >= fileName.size() + kTempMark.size() && name.substr(0, fileName.size()) == fileName &&
           name.substr(fileName.size(), kTempMark.size()) == kTempMark;
}

int AtomicFile::RemoveStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string fileName = file.filename().string();
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be read, or a failed step, sets ec and ends the walk; the count then
    // covers what was removed so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name, fileName)) continue;
        std::error_code typeError;
        // symlink_status looks at the link itself, so a link to a folder is unlinked and its
        // target stays.
        if (it->symlink_status(typeError).type() == fs::file_type::directory) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

int AtomicFile::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the browser has no renameat2 and no hard links: it takes the last way
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // No exclusive rename on this file system: a hard link fails just as surely on a taken name.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    err = errno;
    if (err != EPERM && err != ENOSYS && err != EOPNOTSUPP) return err;
#endif
    // Neither (some removable media): look first.
    std::error_code ec;
    if (std::filesystem::symlink_status(to, ec).type() != std::filesystem::file_type::not_found) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace engine
