#include "platform/resources/Resources.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/WavCodec.hpp"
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

namespace {
bool IsFile(const std::filesystem::path& file, const std::string& key) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return true;
    Log::Warning("resource not found: '" + key + "' (" + file.string() + ")");
    return false;
}
}  // namespace

std::shared_ptr<const Sprite> Resources::Read(const std::string& key, const std::filesystem::path& file, const Sprite*) {
    if (!IsFile(file, key)) return nullptr;
    auto texture = LoadPngFile(file);  // says itself what is wrong with a damaged file
    if (!texture) return nullptr;
    auto tex = std::make_shared<Texture2D>(std::move(*texture));
    tex->name = key;
    auto pivot = pivots_.find(key);
    return Sprite::Create(std::move(tex), pivot == pivots_.end() ? Vector2{0.5f, 0.5f} : pivot->second, key);
}

std::shared_ptr<const AudioClip> Resources::Read(const std::string& key, const std::filesystem::path& file,
                                                 const AudioClip*) {
    if (!IsFile(file, key)) return nullptr;
    std::string error;
    auto clip = ReadWavFile(file, key, error);
    if (!clip) Log::Warning(error);
    return clip;
}

std::shared_ptr<const Font> Resources::Read(const std::string& key, const std::filesystem::path& file, const Font*) {
    if (!IsFile(file, key)) return nullptr;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    auto font = std::make_shared<Font>();
    font->name = key;
    std::ifstream in(file, std::ios::binary);
    // A font's tables start after a 12-byte header; anything shorter is not one.
    constexpr std::uintmax_t kMaxFontBytes = 32u << 20;
    if (!ec && size >= 12 && size <= kMaxFontBytes) {
        font->bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(font->bytes.data()), static_cast<std::streamsize>(size));
    }
    if (ec || size < 12 || size > kMaxFontBytes || !in) {
        Log::Warning("font '" + key + "' (" + file.string() + ") is unreadable, too short or too large");
        return nullptr;
    }
    return font;
}

void Resources::ReleaseUnused() {
    auto unused = [](const auto& kv) { return kv.second.use_count() == 1; };
    std::erase_if(sprites_.loaded, unused);
    std::erase_if(clips_.loaded, unused);
    std::erase_if(fonts_.loaded, unused);
}

}  // namespace engine
