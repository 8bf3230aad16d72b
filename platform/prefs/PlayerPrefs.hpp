#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/FolderLock.hpp"
#include "platform/prefs/PrefsCodec.hpp"

namespace engine {

// The persistent key-value store: 32-bit integers and strings by exact, case-sensitive key.
// Everything lives in memory; Flush() writes it to one file, atomically, only when something changed.
// The store locks the folder of its file, so only one game at a time writes there. Without a file
// to write (no data folder, another game holding it, a file that cannot be read, a damaged one that
// could not be moved aside) the store still works, it just forgets everything when the process ends.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.txt";
    // Far beyond any real store: a larger file is refused unread, as damaged.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // Damaged files kept aside, newest first; older ones are deleted.
    static constexpr int kKeptDamagedCopies = 3;

    PlayerPrefs() = default;
    ~PlayerPrefs();  // flushes
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // Command-line folder, then $SALON_DATA_DIR, then $XDG_DATA_HOME/salon, then
    // $HOME/.local/share/salon; the folder is created. Returns an empty path (after one log line)
    // when no folder can be had: the caller then plays without saving.
    static std::filesystem::path ResolveDataDir(const std::optional<std::string>& commandLineDir);

    // Locks the file's folder and loads the file. A missing file is a fresh install. A damaged one
    // (read, and refused by its check or its size) is renamed to "<file>.damaged-<UTC time>" and
    // the store starts empty. One that cannot be read at all is left alone and nothing is saved,
    // so a passing fault never costs the player her progress. When another game holds the folder,
    // the file is only read, never written or moved. An empty path means memory only.
    // Returns true when the store now holds exactly what the file held (or it was absent).
    bool Open(const std::filesystem::path& file);
    // Open(dataDir / kFileName), or memory only when dataDir is empty (see ResolveDataDir).
    bool OpenInDataDir(const std::filesystem::path& dataDir);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;

    // Writes the file when something changed since the last good write. On failure the values stay
    // in memory and dirty, and the next call tries again.
    void Flush();

    bool IsDirty() const { return dirty_; }
    bool IsPersistent() const { return saving_; }
    // Whether this store holds the data folder's lock: then no other copy of the game runs on it,
    // and what a dead game left half-written may be cleared away.
    bool HoldsFolderLock() const { return lock_.Held(); }
    const std::filesystem::path& File() const { return file_; }

private:
    void Set(const std::string& key, PrefsCodec::Value value);
    bool Load();
    void MoveAsideDamaged(const std::string& reason);

    PrefsCodec::Entries values_;
    std::filesystem::path file_;
    bool saving_ = false;  // false: memory only, the file is never written
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
    FolderLock lock_;
};

}  // namespace engine
