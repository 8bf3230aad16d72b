#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive, advisory lock on a folder: one process (and within it one holder) at a time.
// It is an flock on a file in the folder, so the kernel drops it when the holder dies, however
// it dies, and a stale lock never blocks the next start. The lock file itself is never removed:
// removing it would let two holders lock two different files of the same name.
class FolderLock {
public:
    static constexpr const char* kFileName = "salon.lock";

    enum class Result {
        Held,         // this object holds the folder now
        Busy,         // someone else holds it
        NoLockFile,   // the lock file cannot be opened (see `why`): the folder is missing or read-only
        Unsupported,  // the file system refuses locks (see `why`)
    };

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries once and never waits. Releases what this object held before.
    Result Acquire(const std::filesystem::path& folder, std::string& why);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
