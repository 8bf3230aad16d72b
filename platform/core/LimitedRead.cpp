/*
 * Opens a path once, judges it from the open descriptor, then reads it into memory under a byte
 * limit. Each failure leaves through Refused, so a result that is not Ok carries no bytes, only a
 * status and perhaps an errno. Why turns those two into words and is handed the limit again, since
 * the result does not store it.
 */
#include "platform/core/LimitedRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/core/ErrnoText.hpp"

namespace engine {

namespace {

LimitedRead Refused(LimitedRead::Status status, int error = 0) {
    LimitedRead r;
    r.status = status;
    r.error = error;
    return r;
}

}  // namespace

std::string LimitedRead::Why(std::size_t limit) const {
    switch (status) {
        case Status::Ok: return "read";
        case Status::Missing: return "no such file";
        case Status::NotAFile:
            if (error == EISDIR) return "is a folder";
            return error == ELOOP ? "is a symbolic link" : "not a regular file";
        case Status::TooLarge: return "larger than " + std::to_string(limit) + " bytes";
        case Status::Failed: break;
    }
    return ErrnoText(error);
}

LimitedRead LimitedRead::File(const std::filesystem::path& path, std::size_t limit, bool allowStreams, Links links) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow);
    if (fd < 0) {
        const int err = errno;
        // Without O_NOFOLLOW, ELOOP means too many links in a row and counts as Failed.
        if (err == ELOOP && noFollow) return Refused(Status::NotAFile, ELOOP);
        // A file in the place of a folder on the way means there is no such file either.
        if (err == ENOENT || err == ENOTDIR) return Refused(Status::Missing, err);
        return Refused(Status::Failed, err);
    }
    // Closes the descriptor on every return below. The errno passed to Refused is read before this
    // destructor runs, so close cannot overwrite it.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0) return Refused(Status::Failed, errno);
    if (S_ISDIR(st.st_mode)) return Refused(Status::NotAFile, EISDIR);
    const bool regular = S_ISREG(st.st_mode);
    if (!regular && !allowStreams) return Refused(Status::NotAFile, EINVAL);
    if (regular && static_cast<unsigned long long>(st.st_size) > limit) return Refused(Status::TooLarge);
    // A stream is read as a plain blocking one from here on.
    if (!regular && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return Refused(Status::Failed, errno);

    LimitedRead r;
    // A regular file may still grow while it is read, so the limit holds for every kind.
    const std::size_t most = limit + 1;
    // The spare byte lets end of file show without growing the buffer: 100 bytes get room for 101,
    // one read fills 100 and the next returns 0.
    r.bytes.resize(regular ? static_cast<std::size_t>(st.st_size) + 1 : std::min<std::size_t>(most, 64 * 1024));
    std::size_t have = 0;
    for (;;) {
        // With a limit of 100000, a stream's buffer goes from 65536 to 100001 bytes; once that is
        // full the loop stops and the check below answers TooLarge.
        if (have == r.bytes.size()) {
            if (have >= most) break;
            r.bytes.resize(std::min(most, r.bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + have, r.bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(Status::Failed, errno);
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    r.bytes.resize(have);
    if (have > limit) return Refused(Status::TooLarge);
    r.status = Status::Ok;
    return r;
}

}  // namespace engine
