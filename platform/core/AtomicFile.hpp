#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replacing a file so that a crash, a power cut or a second writer leaves either the old file or
// a whole new one. The bytes go to a temporary file beside the target with a name no other writer
// uses ("<name>.tmp-<pid>-<n>-<random>"), created exclusively and never through a symbolic link,
// synced, then renamed over the target; the folder is synced last.
class AtomicFile {
public:
    // What may be at `file` already: anything (it is replaced), or only a regular file, so that a
    // device, a link or a pipe planted in its place is refused instead.
    enum class Replace { Anything, RegularFileOnly };

    // Empty on success, else why it failed (naming the file); nothing is left behind on failure.
    static std::string Write(const std::filesystem::path& file, std::string_view bytes,
                             Replace replace = Replace::Anything);

    // Removes the temporaries a crashed writer of `file` left (files and links only, never a
    // folder). Only call it while no other process can be writing `file`. Returns how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& file);

    // Makes a rename or removal in `folder` durable (in the browser: asks for a copy into its
    // storage); best effort.
    static void SyncFolder(const std::filesystem::path& folder);

    // True for names Write() uses for its temporaries of a file named `fileName`.
    static bool IsTemporaryName(std::string_view name, std::string_view fileName);

    // Writes all of `bytes` to an open file, through short writes and interruptions; false with
    // errno set when the file takes no more (a full disk is EIO or ENOSPC).
    static bool WriteAll(int fd, std::string_view bytes);

    // Gives `from` the name `to` unless something already has it: 0, EEXIST or another errno
    // value. Where the file system cannot refuse to replace, a hard link stands in, and where it
    // has no links either, the name is looked at first (good enough for the one game writing there).
    static int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace engine
