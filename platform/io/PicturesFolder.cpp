/*
 * Settles on one folder path by trying the sources from most to least explicit and stopping at the
 * first usable one. Resolve reads variables through the function it is given, so a caller can
 * supply its own environment, and passes the text of the user's settings file to FromUserDirs. A
 * source that is unset or unusable falls through to the next. The disk is only read, and no state
 * is kept between calls.
 */
#include "platform/io/PicturesFolder.hpp"

#include <cstdlib>

#include "platform/core/Environment.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
// user-dirs.dirs is a few lines; anything larger is not one.
constexpr std::size_t kMostUserDirsBytes = 64 * 1024;

// Returns a view into the caller's text, not a copy. The '\r' is cut only at the end, where a CRLF
// line leaves it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<std::string> PicturesFolder::ProcessEnvironment(const char* name) {
    return EnvValue(name);
}

std::optional<fs::path> PicturesFolder::FromUserDirs(std::string_view text, const fs::path& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<fs::path> found;
    while (!text.empty()) {
        // On a last line without '\n', end is npos: substr then takes all that is left, and text
        // becomes empty, which ends the loop.
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.starts_with(kKey)) continue;
        std::string_view value = line.substr(kKey.size());
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) {
            // For "$HOME/Photos" rest is "/Photos". Its slashes must go before the join, because
            // appending an absolute path with / would replace home.
            std::string_view rest = value.substr(5);
            if (!rest.empty() && rest.front() != '/') continue;  // "$HOMEWORK" is not the home
            if (home.empty()) continue;
            while (rest.starts_with("/")) rest.remove_prefix(1);
            // "$HOME/" alone means the home itself, which the tool writes when pictures are disabled.
            found = rest.empty() ? home : home / fs::path(rest);
        } else if (fs::path(value).is_absolute()) {
            found = fs::path(value);
        }
        // The last setting wins, as when the shell sources the file.
    }
    return found;
}

fs::path PicturesFolder::Resolve(const std::optional<std::string>& commandLineDir, const Environment& env) {
    // An empty argument counts as not given. A relative one is accepted here, unlike in
    // XDG_PICTURES_DIR below.
    if (commandLineDir && !commandLineDir->empty()) return fs::path(*commandLineDir) / kGameFolder;
    if (auto own = env("SALON_PICTURES_DIR")) return fs::path(*own) / kGameFolder;
    if (auto xdg = env("XDG_PICTURES_DIR")) {
        if (fs::path(*xdg).is_absolute()) return fs::path(*xdg) / kGameFolder;
        Log::Warning("photos: ignoring XDG_PICTURES_DIR '" + *xdg + "', it is not an absolute path");
    }
    const auto home = env("HOME");
    fs::path config;
    // A relative XDG_CONFIG_HOME is passed over in silence and HOME is used instead.
    if (auto xdgConfig = env("XDG_CONFIG_HOME"); xdgConfig && fs::path(*xdgConfig).is_absolute()) config = *xdgConfig;
    else if (home) config = fs::path(*home) / ".config";
    if (!config.empty()) {
        const LimitedRead read = LimitedRead::File(config / "user-dirs.dirs", kMostUserDirsBytes, false);
        if (read.ok())
            if (auto named = FromUserDirs(read.bytes, home ? fs::path(*home) : fs::path()))
                return *named / kGameFolder;
    }
    if (home) return fs::path(*home) / "Pictures" / kGameFolder;
    Log::Warning("photos: no pictures folder (SALON_PICTURES_DIR, XDG_PICTURES_DIR and HOME are unset); "
                 "photos will not be kept this session");
    return {};
}

}  // namespace engine
