// Values live in memory; the file is rewritten whole (the store is small) by writing a temporary
// file beside it, syncing it, and renaming it over the old one, so a crash or power cut leaves
// either the old file or the new one, never a mix. The text format is described in PrefsCodec.cpp.
#include "platform/prefs/PlayerPrefs.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // The file system cannot refuse to replace; check first, which is good enough for one process.
    std::error_code ec;
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(const fs::path& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself already happened
    ::close(fd);
}

// Returns an empty string on success, else why it failed.
std::string WriteAtomically(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return "cannot create " + Quoted(temp) + ": " + ErrnoText(errno);

    std::string failure;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        failure = "write failed: " + ErrnoText(errno);
    else if (std::fflush(f) != 0)
        failure = "write failed: " + ErrnoText(errno);
    else if (::fsync(::fileno(f)) != 0)
        failure = "sync failed: " + ErrnoText(errno);
    if (std::fclose(f) != 0 && failure.empty()) failure = "close failed: " + ErrnoText(errno);
    if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = "cannot replace the file: " + ErrnoText(errno);
    if (!failure.empty()) {
        std::remove(temp.c_str());
        return failure;
    }
    SyncFolder(file.parent_path());
    return {};
}

}  // namespace

PlayerPrefs::~PlayerPrefs() { Flush(); }

fs::path PlayerPrefs::ResolveDataDir(const std::optional<std::string>& commandLineDir) {
    fs::path dir;
    std::string source;
    if (commandLineDir && !commandLineDir->empty()) {
        dir = *commandLineDir;
        source = "the command line";
    } else if (auto salon = Env("SALON_DATA_DIR")) {
        dir = *salon;
        source = "SALON_DATA_DIR";
    } else {
        auto xdg = Env("XDG_DATA_HOME");
        // The XDG rules say a relative value is to be ignored.
        if (xdg && !fs::path(*xdg).is_absolute()) {
            Log::Warning("prefs: ignoring XDG_DATA_HOME " + Quoted(*xdg) + ", it is not an absolute path");
            xdg.reset();
        }
        if (xdg) {
            dir = fs::path(*xdg) / "salon";
            source = "XDG_DATA_HOME";
        } else if (auto home = Env("HOME")) {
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
    values_.clear();
    file_ = file;
    saving_ = !file.empty();
    dirty_ = false;
    writeFailureLogged_ = false;
    if (!saving_) return false;

    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;  // fresh install

    std::string reason;
    if (ec) {
        reason = "cannot stat it: " + ec.message();
    } else if (status.type() != fs::file_type::regular) {
        reason = "not a regular file";
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            reason = "cannot read it: " + ErrnoText(errno);
        } else {
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad()) {
                reason = "read failed";
            } else if (auto entries = PrefsCodec::Decode(text, reason)) {
                values_ = std::move(*entries);
                return true;
            }
        }
    }
    MoveAsideDamaged(reason);
    return false;
}

bool PlayerPrefs::OpenInDataDir(const fs::path& dataDir) {
    return Open(dataDir.empty() ? fs::path() : dataDir / kFileName);
}

void PlayerPrefs::MoveAsideDamaged(const std::string& reason) {
    const std::string stamp = UtcStamp();
    int err = EEXIST;
    fs::path aside;
    for (int n = 0; n < 1000 && err == EEXIST; ++n) {
        aside = file_;
        aside += ".damaged-" + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        err = RenameNoReplace(file_, aside);
    }
    if (err == 0) {
        Log::Warning("prefs: " + Quoted(file_) + " is damaged (" + reason + "); moved it to " +
                     Quoted(aside) + " and starting from defaults");
        SyncFolder(file_.parent_path());
        dirty_ = true;  // put a good file back in its place
        return;
    }
    // Writing would destroy the only copy of what the player had, so keep it and save nothing.
    Log::Error("prefs: " + Quoted(file_) + " is damaged (" + reason + ") and could not be moved aside (" +
               ErrnoText(err) + "); left it untouched, starting from defaults, settings will not be saved "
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
    const std::string failure = WriteAtomically(file_, PrefsCodec::Encode(values_));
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
