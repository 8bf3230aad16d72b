#pragma once
#include <string>

namespace engine {

// Where the online services live. An empty address switches that service off; with none set the
// game runs offline. Read from the asset tree's configuration file, then overridden from the
// command line.
struct OnlineSettings {
    std::string remoteConfigUrl;  // the key-value settings document
    std::string catalogueUrl;     // the more-games catalogue the loader downloads
    std::string crashReportUrl;   // where crash reports are sent; empty keeps them on disk
};

}  // namespace engine
