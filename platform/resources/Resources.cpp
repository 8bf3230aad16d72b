#include "platform/resources/Resources.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.hpp"
#include "platform/render/Png.hpp"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) { LoadManifest(); }

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& programDir) {
    if (const char* env = std::getenv("SALON_ASSET_DIR"); env && *env) return env;
    // Installed: next to the program; in a build tree: one folder up.
    std::error_code ec;
    if (!std::filesystem::is_directory(programDir / "assets", ec) &&
        std::filesystem::is_directory(programDir.parent_path() / "assets", ec))
        return programDir.parent_path() / "assets";
    return programDir / "assets";
}

void Resources::LoadManifest() {
    std::ifstream in(root_ / "sprites.meta");
    if (!in) {
        Log::Warning("no sprite manifest at '" + (root_ / "sprites.meta").string() + "'; pivots are centred");
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        Vector2 pivot;
        if (!(fields >> path >> pivot.x >> pivot.y)) {
            Log::Warning("sprite manifest line " + std::to_string(number) + " is unreadable: '" + line + "'");
            continue;
        }
        pivots_[path] = pivot;
    }
}

bool Resources::Exists(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / (std::string(path) + ".png"), ec);
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    std::string key(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (missing_.count(key)) return nullptr;
    auto file = root_ / (key + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        missing_.insert(key);
        Log::Warning("resource not found: '" + key + "' (" + file.string() + ")");
        return nullptr;
    }
    auto texture = LoadPngFile(file);  // says itself what is wrong with a damaged file
    if (!texture) {
        missing_.insert(key);
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(std::move(*texture));
    tex->name = key;
    auto pivot = pivots_.find(key);
    auto sprite = Sprite::Create(std::move(tex), pivot == pivots_.end() ? Vector2{0.5f, 0.5f} : pivot->second, key);
    sprites_[key] = sprite;
    return sprite;
}

void Resources::ReleaseUnused() {
    std::erase_if(sprites_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
