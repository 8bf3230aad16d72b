#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace salon {

// Why the game cannot start from the asset tree at `root` (missing, not a folder, empty, or
// without a sprite manifest that lists anything), or nullopt when it can.
std::optional<std::string> AssetTreeProblem(const std::filesystem::path& root);

// Logs the problem as one line naming the folder; false when the game must not start.
bool CheckAssetTree(const std::filesystem::path& root);

// Exit code of a start refused for want of assets.
inline constexpr int kExitNoAssets = 3;

}  // namespace salon
