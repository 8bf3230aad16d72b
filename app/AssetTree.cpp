#include "app/AssetTree.hpp"

#include <fstream>

#include "platform/core/Log.hpp"

namespace salon {

std::optional<std::string> AssetTreeProblem(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const std::string where = std::string("'").append(root.native()).append("'");
    std::error_code ec;
    if (root.empty()) return "no asset tree given";
    if (!fs::exists(root, ec)) return "asset tree " + where + " does not exist";
    if (!fs::is_directory(root, ec)) return "asset tree " + where + " is not a folder";
    if (fs::is_empty(root, ec) || ec) return "asset tree " + where + " is empty";
    std::ifstream manifest(root / "sprites.meta");
    if (!manifest) return "asset tree " + where + " has no sprite manifest (sprites.meta)";
    // One listed picture is enough; a truncated or blank manifest means the art was never drawn.
    for (std::string line; std::getline(manifest, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos && line[0] != '#') return std::nullopt;
    return "asset tree " + where + " has an empty sprite manifest (sprites.meta)";
}

bool CheckAssetTree(const std::filesystem::path& root) {
    const auto problem = AssetTreeProblem(root);
    if (!problem) return true;
    // Without pictures the child would see a blank screen; better to stop where a grown-up looks.
    engine::Log::Error(*problem + "; the game cannot start (build the assets, or set SALON_ASSET_DIR)");
    return false;
}

}  // namespace salon
