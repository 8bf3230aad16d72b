#include "platform/prefs/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string& why) {
    Release();
    const std::filesystem::path file = (folder.empty() ? std::filesystem::path(".") : folder) / kFileName;
    // Close-on-exec: a program the game starts must not keep the folder locked after it quits.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
        why = "cannot open '" + file.string() + "': " + std::error_code(errno, std::generic_category()).message();
        return Result::NoLockFile;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        why = "cannot lock '" + file.string() + "': " + std::error_code(err, std::generic_category()).message();
        return Result::Unsupported;
    }
    fd_ = fd;
    return Result::Held;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace engine
