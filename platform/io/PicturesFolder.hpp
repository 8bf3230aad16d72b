#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its photos: its own folder inside the user's pictures folder.
struct PicturesFolder {
    static constexpr const char* kGameFolder = "Salon";
    // Reads one environment variable; unset and empty both read as nullopt.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The pictures folder from the command line, else $SALON_PICTURES_DIR, else $XDG_PICTURES_DIR,
    // else the one named in the user's user-dirs.dirs, else $HOME/Pictures; then kGameFolder in
    // it. Nothing is created here (a game that never saves a photo leaves no folder behind). Empty,
    // after one log line, when there is no home to find it from.
    static std::filesystem::path Resolve(const std::optional<std::string>& commandLineDir,
                                         const Environment& env = ProcessEnvironment);

    // XDG_PICTURES_DIR from the text of a user-dirs.dirs file: "$HOME/..." or an absolute path,
    // in double quotes. Nullopt when the file does not set it usably.
    static std::optional<std::filesystem::path> FromUserDirs(std::string_view text, const std::filesystem::path& home);
};

}  // namespace engine
