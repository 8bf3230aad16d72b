#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/online/OnlineSettings.hpp"

namespace salon {

// Addresses given on the command line; a given one (even empty, which switches the service off)
// wins over the configuration file.
struct OnlineOverrides {
    std::optional<std::string> remoteConfigUrl, catalogueUrl, crashReportUrl;
};

// The configuration file (config/online.cfg in the asset tree), then the overrides. A given
// address that may not be fetched is logged and ignored. Logs the addresses it settled on.
engine::OnlineSettings ResolveOnlineSettings(const std::filesystem::path& configFile, const OnlineOverrides& overrides);

}  // namespace salon
