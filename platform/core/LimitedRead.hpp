#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file that is known to be small, refusing one that is not: a regular file is
// judged by its size before any byte is read, anything else (a pipe, /dev/zero) is read up to
// one byte past the limit. Opening never blocks on a pipe without a writer.
struct LimitedRead {
    // Whether a symbolic link at the path itself is read through (links on the way always are).
    enum class Links { Follow, Refuse };

    enum class Status {
        Ok,
        Missing,     // nothing at the path (nor a folder to hold it)
        NotAFile,    // a folder, a refused link, or (when streams are not allowed) a pipe, a device, a socket
        TooLarge,    // more than the limit
        Failed,      // could not be opened or read: `error` says why
    };

    Status status = Status::Failed;
    std::string bytes;  // the content when Ok
    int error = 0;      // errno for Failed and NotAFile

    bool ok() const { return status == Status::Ok; }
    // Why it was refused, in a few words ("larger than 1048576 bytes", "is a folder"...).
    std::string Why(std::size_t limit) const;

    static LimitedRead File(const std::filesystem::path& path, std::size_t limit, bool allowStreams,
                            Links links = Links::Follow);
};

}  // namespace engine
