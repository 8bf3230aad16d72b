/*
 * Saves bytes under a new numbered name without showing a half-written file there. Write fills a
 * temporary file in the target folder, flushes and closes it, and only then renames it to the
 * first free number; a failure once the temporary exists unlinks it and returns the error text.
 * RemoveStaleTemporaries knows leftovers by their prefix alone, so it must not run while a Write
 * to the same folder is under way.
 */
#include "platform/io/NewFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/ErrnoText.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempPrefix = ".partial-";
// Far more same-second photos than any child takes; past that something else is wrong.
constexpr int kMostNames = 10000;

// Appended, not "'" + string: GCC 12 at -O3 takes that for an overlapping copy (-Wrestrict).
std::string Quoted(const fs::path& p) { return std::string("'").append(p.native()).append("'"); }

}  // namespace

bool NewFile::IsTemporaryName(std::string_view name) { return name.starts_with(kTempPrefix); }

int NewFile::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code typeError;
        // symlink_status does not follow links, so a link to a folder is itself unlinked while a
        // real folder is kept.
        if (it->symlink_status(typeError).type() == fs::file_type::directory) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0) AtomicFile::SyncFolder(folder);
    return removed;
}

NewFile NewFile::Write(const fs::path& folder, std::string_view stem, std::string_view extension,
                       std::string_view bytes) {
    NewFile result;
    auto nameAt = [&](int n) {
        return folder / (std::string(stem) + "-" + std::to_string(n) + std::string(extension));
    };
    result.path = nameAt(1);

    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second !ec keeps the error of a failed is_directory call from being replaced by
    // not_a_directory.
    if (!ec && !fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        result.error = "cannot create the folder " + Quoted(folder) + ": " + ec.message();
        return result;
    }

    std::string pattern = (folder / (std::string(kTempPrefix) + "XXXXXX")).string();
    // Replaces the X's inside pattern, which afterwards holds the real name.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = "cannot create a file in " + Quoted(folder) + ": " + ErrnoText(errno);
        return result;
    }
    const fs::path temp = pattern;
    // mkostemp makes the file private; a picture is for the user's other programs to open too.
    bool ok = ::fchmod(fd, 0644) == 0 && AtomicFile::WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno; a close error counts only when all before it
    // worked.
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        result.error = "cannot write " + Quoted(temp) + ": " + ErrnoText(err);
        return result;
    }

    err = EEXIST;
    // Starting from EEXIST lets the first try run. With numbers 1 and 2 taken, the third rename
    // succeeds; any other error ends the search.
    for (int n = 1; n <= kMostNames && err == EEXIST; ++n) {
        result.path = nameAt(n);
        err = AtomicFile::RenameNoReplace(temp, result.path);
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        result.error = "cannot name the file " + Quoted(result.path) + ": " + ErrnoText(err);
        return result;
    }
    AtomicFile::SyncFolder(folder);
    return result;
}

}  // namespace engine
