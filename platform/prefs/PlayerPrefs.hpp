#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prefs/PrefsCodec.hpp"

namespace engine {

// The persistent key-value store: 32-bit integers and strings by exact, case-sensitive key.
// Everything lives in memory; Flush() writes it to one file, atomically, only when something changed.
// Without a file (no data folder, or a damaged file that could not be moved aside) the store
// still works, it just forgets everything when the process ends.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.txt";

    PlayerPrefs() = default;
    ~PlayerPrefs();  // flushes
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // Command-line folder, then $SALON_DATA_DIR, then $XDG_DATA_HOME/salon, then
    // $HOME/.local/share/salon; the folder is created. Returns an empty path (after one log line)
    // when no folder can be had: the caller then plays without saving.
    static std::filesystem::path ResolveDataDir(const std::optional<std::string>& commandLineDir);

    // Loads the file. A missing file is a fresh install. A damaged or unreadable one is renamed to
    // "<file>.damaged-<UTC time>" and the store starts empty. An empty path means memory only.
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
    const std::filesystem::path& File() const { return file_; }

private:
    void Set(const std::string& key, PrefsCodec::Value value);
    void MoveAsideDamaged(const std::string& reason);

    PrefsCodec::Entries values_;
    std::filesystem::path file_;
    bool saving_ = false;  // false: memory only, the file is never written
    bool dirty_ = false;
    bool writeFailureLogged_ = false;
};

}  // namespace engine
