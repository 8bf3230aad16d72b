#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Files that are written once and never replaced (photos). The bytes go to a hidden temporary
// file in the same folder, are synced, and only then take their name, which must be free: no
// existing file is ever overwritten, and no half-written file ever carries a real name.
struct NewFile {
    std::filesystem::path path;  // the name taken; on failure, the one that was meant
    std::string error;           // empty on success, else why (naming the file or folder)
    bool ok() const { return error.empty(); }

    // Creates `folder` if needed and writes `bytes` as "<stem>-<n><extension>" with the smallest
    // n from 1 whose name is free at the moment it is taken.
    static NewFile Write(const std::filesystem::path& folder, std::string_view stem, std::string_view extension,
                         std::string_view bytes);

    // True for the names Write() gives its temporaries.
    static bool IsTemporaryName(std::string_view name);

    // Removes the temporaries a writer that died left in `folder` (files and links, never a
    // folder). Only call it while no other process can be writing there. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace engine
