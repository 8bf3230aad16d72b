/*
 * Settles the addresses of the online services by reading the configuration file first and then
 * laying the command line's values over it, one by one, with the result logged at the end.
 */
#include "app/OnlineOptions.hpp"

#include "platform/core/Log.hpp"
#include "platform/online/HttpClient.hpp"

namespace salon {

engine::OnlineSettings ResolveOnlineSettings(const std::filesystem::path& configFile, const OnlineOverrides& overrides) {
    engine::OnlineSettings settings;
    engine::ReadOnlineSettingsFile(configFile, settings);
    auto take = [](const std::optional<std::string>& given, std::string& setting, const char* option) {
        if (!given) return;
        // An empty value skips the address check, because it is a request to switch the service
        // off and not an address.
        if (!given->empty()) {
            if (std::string why = engine::HttpClient::CheckAddress(*given); !why.empty()) {
                engine::Log::Warning(std::string(option) + " '" + *given + "': " + why + "; ignored");
                // Leaving before the assignment keeps the file's address in force instead of
                // switching the service off.
                return;
            }
        }
        setting = *given;
    };
    take(overrides.remoteConfigUrl, settings.remoteConfigUrl, "--remote-config-url");
    take(overrides.catalogueUrl, settings.catalogueUrl, "--catalogue-url");
    take(overrides.crashReportUrl, settings.crashReportUrl, "--crash-report-url");
    auto said = [](const std::string& address) { return address.empty() ? std::string("off") : address; };
    engine::Log::Info("online: remote settings " + said(settings.remoteConfigUrl) + "; catalogue " +
                      said(settings.catalogueUrl) + "; crash reports " + said(settings.crashReportUrl));
    return settings;
}

}  // namespace salon
