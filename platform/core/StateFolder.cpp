/*
 * Picks a folder by trying sources in order and returning at the first one that has a value; the
 * path is only worked out, not created on disk. Variables are read through the function passed in,
 * so a caller can supply its own set.
 */
#include "platform/core/StateFolder.hpp"

#include "platform/core/Environment.hpp"
#include "platform/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> StateFolder::ProcessEnvironment(const char* name) { return EnvValue(name); }

fs::path StateFolder::Resolve(const std::optional<std::string>& commandLineDir,
                              const std::optional<std::string>& commandLineDataDir, const Environment& env) {
    if (commandLineDir && !commandLineDir->empty()) return *commandLineDir;
    if (auto own = env("SALON_STATE_DIR")) return *own;
    // Comes after the variable above: with SALON_STATE_DIR=/a and a command-line data folder /b,
    // the result is /a.
    if (commandLineDataDir && !commandLineDataDir->empty()) return *commandLineDataDir;
    if (auto data = env("SALON_DATA_DIR")) return *data;
    if (auto xdg = env("XDG_STATE_HOME")) {
        // The XDG rules say a relative value is to be ignored.
        if (fs::path(*xdg).is_absolute()) return fs::path(*xdg) / "salon";
        // No return here: a relative value falls through to HOME.
        Log::Warning("state: ignoring XDG_STATE_HOME '" + Log::Printable(*xdg) + "', it is not an absolute path");
    }
    if (auto home = env("HOME")) return fs::path(*home) / ".local" / "state" / "salon";
    Log::Warning("state: no folder for the log and crash reports (SALON_STATE_DIR, XDG_STATE_HOME and HOME are unset)");
    return {};
}

}  // namespace engine
