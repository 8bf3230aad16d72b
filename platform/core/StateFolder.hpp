#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps what it writes about itself (its log file and crash reports), apart from
// the child's progress. The first of: the command line, SALON_STATE_DIR, the data folder when
// the command line or SALON_DATA_DIR named one (a run with a folder of its own keeps everything there),
// $XDG_STATE_HOME/salon (when absolute), ~/.local/state/salon. Empty, with a log line, when
// none can be known.
struct StateFolder {
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);
    static std::filesystem::path Resolve(const std::optional<std::string>& commandLineDir,
                                         const std::optional<std::string>& commandLineDataDir,
                                         const Environment& env = ProcessEnvironment);
};

}  // namespace engine
