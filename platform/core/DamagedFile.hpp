#pragma once
#include <filesystem>

namespace engine {

// A stored file that cannot be read back is set aside, never deleted: it may hold what a player
// wants back, and it shows what went wrong. The copy is "<file>.damaged-<UTC time>" (with "-<n>"
// after it when that second already has one), never over another copy; only the newest
// `keepCopies` copies of the file stay.
class DamagedFile {
public:
    struct Moved {
        int error = 0;                // 0 when moved, else the errno value of the failed rename
        std::filesystem::path aside;  // the copy's path when moved
        bool ok() const { return error == 0; }
    };

    static Moved MoveAside(const std::filesystem::path& file, int keepCopies);
};

}  // namespace engine
