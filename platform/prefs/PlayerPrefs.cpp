// Values live in memory; the file is rewritten whole (the store is small) through AtomicFile, so a
// crash, a power cut or a second game leaves either the old file or the new one, never a mix.
// The text format is described in PrefsCodec.cpp.
#include "platform/core/Environment.hpp"
#include "platform/prefs/PlayerPrefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/DamagedFile.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ErrnoText.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Appended, not "'" + string: GCC 12 at -O3 takes that for an overlapping copy (-Wrestrict).
std::string Quoted(const fs::path& p) { return std::string("'").append(p.native()).append("'"); }


}  // namespace

PlayerPrefs::~PlayerPrefs() { Flush(); }

fs::path PlayerPrefs::ResolveDataDir(const std::optional<std::string>& commandLineDir) {
    fs::path dir;
    std::string source;
    if (commandLineDir && !commandLineDir->empty()) {
        dir = *commandLineDir;
        source = "the command line";
    } else if (auto salon = EnvValue("SALON_DATA_DIR")) {
        dir = *salon;
        source = "SALON_DATA_DIR";
    } else {
        auto xdg = EnvValue("XDG_DATA_HOME");
        // The XDG rules say a relative value is to be ignored.
        if (xdg && !fs::path(*xdg).is_absolute()) {
            Log::Warning("prefs: ignoring XDG_DATA_HOME " + Quoted(*xdg) + ", it is not an absolute path");
            xdg.reset();
        }
        if (xdg) {
            dir = fs::path(*xdg) / "salon";
            source = "XDG_DATA_HOME";
        } else if (auto home = EnvValue("HOME")) {
            dir = fs::path(*home) / ".local" / "share" / "salon";
            source = "HOME";
        } else {
            Log::Warning("prefs: no data folder (SALON_DATA_DIR, XDG_DATA_HOME and HOME are unset); "
                         "settings will not be saved this session");
            return {};
        }
    }

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Log::Warning("prefs: cannot create data folder " + Quoted(dir) + " (from " + source +
                     "): " + ec.message() + "; settings will not be saved this session");
        return {};
    }
    return dir;
}

bool PlayerPrefs::Open(const fs::path& file) {
    Flush();  // whatever the previous file was owed
    lock_.Release();
    values_.clear();
    file_ = file;
    saving_ = !file.empty();
    dirty_ = false;
    writeFailureLogged_ = false;
    if (!saving_) return false;

    const fs::path folder = file.parent_path();
    std::string why;
    switch (lock_.Acquire(folder, why)) {
        case FolderLock::Result::Held:
            // Nobody else can be writing now, so whatever a temporary name holds is left from a crash.
            AtomicFile::RemoveStaleTemporaries(file);
            break;
        case FolderLock::Result::Busy:
            Log::Warning("prefs: another game is using the data folder " +
                         Quoted(folder.empty() ? fs::path(".") : folder) + "; settings will not be saved this session");
            saving_ = false;
            break;
        case FolderLock::Result::NoLockFile:
            break;  // a folder that cannot take a lock file cannot take the file either: saving says so
        case FolderLock::Result::Unsupported:
            // Unique temporaries still keep the file whole; only two games' values may mix.
            Log::Warning("prefs: " + why + "; saving without a lock");
            break;
    }
    return Load();
}

bool PlayerPrefs::Load() {
    const LimitedRead read = LimitedRead::File(file_, kMaxFileBytes, false);
    std::string reason;
    switch (read.status) {
        case LimitedRead::Status::Missing: return true;  // fresh install
        case LimitedRead::Status::Ok:
            if (auto entries = PrefsCodec::Decode(read.bytes, reason)) {
                values_ = std::move(*entries);
                return true;
            }
            break;
        case LimitedRead::Status::TooLarge: reason = read.Why(kMaxFileBytes); break;
        case LimitedRead::Status::NotAFile:
        case LimitedRead::Status::Failed:
            // Nothing shows it is damaged: it may be whole and the fault pass, so it must not be
            // replaced by an empty store.
            Log::Error("prefs: cannot read " + Quoted(file_) + " (" + read.Why(kMaxFileBytes) +
                       "); left it untouched, starting from defaults, settings will not be saved this session");
            saving_ = false;
            return false;
    }
    if (!saving_) {
        Log::Warning("prefs: " + Quoted(file_) + " is damaged (" + reason +
                     "); left it to the game that holds the folder, starting from defaults");
        return false;
    }
    MoveAsideDamaged(reason);
    return false;
}

bool PlayerPrefs::OpenInDataDir(const fs::path& dataDir) {
    return Open(dataDir.empty() ? fs::path() : dataDir / kFileName);
}

void PlayerPrefs::MoveAsideDamaged(const std::string& reason) {
    const DamagedFile::Moved moved = DamagedFile::MoveAside(file_, kKeptDamagedCopies);
    if (moved.ok()) {
        Log::Warning("prefs: " + Quoted(file_) + " is damaged (" + reason + "); moved it to " +
                     Quoted(moved.aside) + " and starting from defaults");
        dirty_ = true;  // put a good file back in its place
        return;
    }
    // Writing would destroy the only copy of what the player had, so keep it and save nothing.
    Log::Error("prefs: " + Quoted(file_) + " is damaged (" + reason + ") and could not be moved aside (" +
               ErrnoText(moved.error) + "); left it untouched, starting from defaults, settings will not be saved "
               "this session");
    saving_ = false;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PlayerPrefs::Set(const std::string& key, PrefsCodec::Value value) {
    // Behaviours often store the same value again; that must not cost a disk write every frame.
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    dirty_ = true;
}

void PlayerPrefs::Flush() {
    if (!dirty_ || !saving_) return;
    const std::string text = PrefsCodec::Encode(values_);
    // A file the next start would refuse as damaged must never replace a good one.
    const std::string failure = text.size() > kMaxFileBytes
                                    ? "the settings take " + std::to_string(text.size()) + " bytes, more than " +
                                          std::to_string(kMaxFileBytes) + " can be read back"
                                    : AtomicFile::Write(file_, text);
    if (failure.empty()) {
        dirty_ = false;
        if (writeFailureLogged_) Log::Info("prefs: saved " + Quoted(file_) + " again");
        writeFailureLogged_ = false;
        return;
    }
    if (!writeFailureLogged_)
        Log::Error("prefs: cannot save " + Quoted(file_) + " (" + failure +
                   "); keeping settings in memory and retrying every frame");
    writeFailureLogged_ = true;
}

}  // namespace engine
