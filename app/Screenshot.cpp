/*
 * Judges the names scripts give their screenshots and writes pictures to disk as PNG. NameProblem
 * looks only at the text of a name and touches no file; Save does not call it, so a caller that
 * wants the restriction has to ask first.
 */
#include "app/Screenshot.hpp"

#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"

namespace salon {

std::string Screenshot::NameProblem(std::string_view name) {
    if (name.empty()) return "it has no name";
    if (name.front() == '/') return "an absolute path leaves the working folder";
    const std::filesystem::path path(name);
    // Compares whole path parts, so "a..b.png" passes and "../b.png" does not.
    for (const auto& part : path)
        if (part == "..") return "'..' leaves the working folder";
    if (name == "." || name.find('/') != std::string_view::npos)
        return "a script's screenshots stay in the working folder: a file name, not a path";
    if (name.find('\0') != std::string_view::npos) return "it holds a zero byte";
    return {};
}

bool Screenshot::Save(const engine::Texture2D& picture, const std::filesystem::path& file) {
    const std::string shown = "screenshot '" + engine::Log::Printable(file.string()) + "'";
    std::vector<uint8_t> png;
    // Encoded fully in memory first, so a picture that fails to encode leaves an existing file
    // untouched.
    if (!engine::EncodePng(picture, png)) {
        engine::Log::Error(shown + " could not be written: the picture could not be encoded");
        return false;
    }
    std::error_code ec;
    // The error code is not looked at: if a folder is still missing, the write below fails and
    // gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string failure = engine::AtomicFile::Write(
        file, {reinterpret_cast<const char*>(png.data()), png.size()}, engine::AtomicFile::Replace::RegularFileOnly);
    if (!failure.empty()) {
        engine::Log::Error(shown + " could not be written: " + engine::Log::Printable(failure));
        return false;
    }
    engine::Log::Info("screenshot written: " + engine::Log::Printable(file.string()));
    return true;
}

}  // namespace salon
