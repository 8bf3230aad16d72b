#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/Texture2D.hpp"

namespace salon {

// The pictures of the screen the program writes on request (--screenshot FILE, an input script's
// "screenshot NAME" lines).
struct Screenshot {
    // Why a script may not name `name` for a screenshot, or empty. A script's screenshots all go
    // into the working folder: a plain file name, never a path (no folder, no "..", not absolute).
    static std::string NameProblem(std::string_view name);

    // Writes `picture` to `file` as PNG, replacing only a regular file (or making a new one):
    // a device, a link, a pipe or a folder in its place is refused and left as it is. Missing
    // folders on the way are made. False after one log line naming the file and why.
    static bool Save(const engine::Texture2D& picture, const std::filesystem::path& file);
};

}  // namespace salon
