#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace salon::testing {

// What a hostile or broken folder may hold in the place of a small file the game reads: each one
// hangs or floods a reader that trusts the name.
enum class Planted { LinkToZero, Fifo, Sparse100MB };

struct PlantedCase {
    Planted kind;
    const char* label;
    const char* reason;          // the words the refusal must give
    const char* unfollowedReason;  // the same, from a reader that never follows a link
};

inline const std::vector<PlantedCase>& PlantedCases() {
    static const std::vector<PlantedCase> cases = {
        {Planted::LinkToZero, "a link to /dev/zero", "not a regular file", "is a symbolic link"},
        {Planted::Fifo, "a pipe without a writer", "not a regular file", "not a regular file"},
        {Planted::Sparse100MB, "a 100 MB file", "larger than", "larger than"},
    };
    return cases;
}

// Puts `kind` at `path`; the sparse file costs no disk.
inline void Plant(Planted kind, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    bool ok = false;
    switch (kind) {
        case Planted::LinkToZero: ok = ::symlink("/dev/zero", path.c_str()) == 0; break;
        case Planted::Fifo: ok = ::mkfifo(path.c_str(), 0600) == 0; break;
        case Planted::Sparse100MB: {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok = fd >= 0 && ::ftruncate(fd, 100ll * 1024 * 1024) == 0;
            if (fd >= 0) ::close(fd);
            break;
        }
    }
    if (!ok) throw std::runtime_error("cannot plant " + path.string());
}

}  // namespace salon::testing
