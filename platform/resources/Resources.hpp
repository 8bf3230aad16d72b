#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Math.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

// Pictures by path under the asset tree, without extension ("customer/face" -> <root>/customer/face.png).
// Pivots come from the tree's manifest "sprites.meta" (lines "path pivotX pivotY"); others are centred.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // The sprite at `path`, loaded once and shared; null (and one log line naming the path) when missing.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    bool Exists(std::string_view path) const;
    const std::filesystem::path& root() const { return root_; }
    // Drops what nobody else holds (on scene changes).
    void ReleaseUnused();

    // The asset tree next to the program, or the one named by SALON_ASSET_DIR.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& programDir);

private:
    void LoadManifest();

    std::filesystem::path root_;
    std::unordered_map<std::string, Vector2> pivots_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
    std::unordered_set<std::string> missing_;
};

}  // namespace engine
