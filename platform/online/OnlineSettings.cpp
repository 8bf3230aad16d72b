/*
 * Reads "key = value" lines into the settings, one line at a time, and goes on after a bad one.
 * The file version loads the text under a size cap and hands it to the text version, which cuts
 * comments, splits at '=', finds the field for the key and checks the address before storing it.
 * Settings that no accepted line names keep their values, and of two accepted lines with the same
 * key the later wins.
 */
#include "platform/online/OnlineSettings.hpp"

#include <string>

#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/online/HttpClient.hpp"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

// '\r' counts as blank so that files with Windows line ends read the same. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Gives a pointer into `settings`, or null for an unknown key. Keys match exactly, case included.
std::string* Setting(OnlineSettings& settings, std::string_view key) {
    if (key == "remote_config_url") return &settings.remoteConfigUrl;
    if (key == "catalogue_url") return &settings.catalogueUrl;
    if (key == "crash_report_url") return &settings.crashReportUrl;
    return nullptr;
}

}  // namespace

void ReadOnlineSettingsText(std::string_view text, std::string_view fileName, OnlineSettings& settings) {
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read: the search gives npos, the line takes the
        // rest and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Splits at the first '=', so a value may hold more of them, as in an address with a
        // query.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            Log::Warning(where + "expected 'key = value', found '" + std::string(line) + "'; line skipped");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        std::string* setting = Setting(settings, key);
        if (!setting) {
            Log::Warning(where + "unknown key '" + std::string(key) + "'; line skipped");
            continue;
        }
        // An empty value skips the address check and is stored, which is how a line switches a
        // service off.
        if (!value.empty()) {
            if (std::string why = HttpClient::CheckAddress(value); !why.empty()) {
                Log::Warning(where + std::string(key) + ": " + why + "; left as it was");
                continue;
            }
        }
        *setting = std::string(value);
    }
}

bool ReadOnlineSettingsFile(const std::filesystem::path& file, OnlineSettings& settings) {
    const LimitedRead read = LimitedRead::File(file, kMaxFileBytes, false);
    if (!read.ok()) {
        Log::Warning("online settings '" + file.string() + "': " + read.Why(kMaxFileBytes) +
                     "; the online services keep their addresses");
        return false;
    }
    ReadOnlineSettingsText(read.bytes, file.string(), settings);
    return true;
}

}  // namespace engine
