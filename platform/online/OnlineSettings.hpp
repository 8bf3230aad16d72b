#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the online services live. An empty address switches that service off; with none set the
// game runs offline. Read from the asset tree's configuration file, then overridden from the
// command line.
struct OnlineSettings {
    std::string remoteConfigUrl;  // the key-value settings document
    std::string catalogueUrl;     // the more-games catalogue the loader downloads
    std::string crashReportUrl;   // where crash reports are sent; empty keeps them on disk
};

// The configuration file: "key = value" lines (remote_config_url, catalogue_url,
// crash_report_url), '#' starts a comment, blank lines are skipped. An unknown key, a line without
// '=' or an address that may not be fetched is logged with the file and line and leaves its
// setting as it was. A missing or unreadable file is logged and changes nothing (false).
bool ReadOnlineSettingsFile(const std::filesystem::path& file, OnlineSettings& settings);
// The same for text already read; `fileName` names it in the log.
void ReadOnlineSettingsText(std::string_view text, std::string_view fileName, OnlineSettings& settings);

}  // namespace engine
