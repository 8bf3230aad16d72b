#include "content/prefabs/SmallPictures.hpp"

#include <map>

#include "platform/resources/Resources.hpp"

namespace salon::content {

std::shared_ptr<engine::Sprite> HalfSizeCopy(const engine::Sprite& sprite) {
    const engine::RectInt r = sprite.rect;
    if (!sprite.texture || r.Empty() || r.x < 0 || r.y < 0 || r.x + r.w > sprite.texture->width() ||
        r.y + r.h > sprite.texture->height())
        return nullptr;
    const engine::Texture2D& source = *sprite.texture;
    const int w = (r.w + 1) / 2, h = (r.h + 1) / 2;
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* to = texture->RowFromTop(y);
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= r.w || sy >= r.h) continue;  // past an odd edge: clear
                    const uint8_t* p = source.RowFromTop(r.y + sy) + static_cast<size_t>(r.x + sx) * 4;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * p[3];
                    sum[3] += p[3];
                }
            uint8_t* out = to + static_cast<size_t>(x) * 4;
            for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(sum[3] ? (sum[k] + sum[3] / 2) / sum[3] : 0);
            out[3] = static_cast<uint8_t>((sum[3] + 2) / 4);
        }
    }
    texture->name = source.name + "@half";
    texture->Apply();
    // The pivot's pixel, halved, measured in the copy: from the left and from the top row.
    const float fromLeft = sprite.pivot.x * static_cast<float>(r.w) * 0.5f;
    const float fromTop = (1.0f - sprite.pivot.y) * static_cast<float>(r.h) * 0.5f;
    auto copy = engine::Sprite::Create(
        texture, {fromLeft / static_cast<float>(w), 1.0f - fromTop / static_cast<float>(h)}, sprite.name);
    copy->pixelsPerUnit = sprite.pixelsPerUnit * 0.5f;
    return copy;
}

std::shared_ptr<const engine::Sprite> HalfSizePicture(engine::Resources* resources, const std::string& path) {
    if (!resources || path.empty()) return nullptr;
    // Keyed by the asset tree too: a test may load a second one.
    static std::map<std::string, std::shared_ptr<const engine::Sprite>> kept;
    const std::string key = resources->root().string() + "|" + path;
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    const auto full = resources->LoadSprite(path);
    // A listing asks only which files the scene reads: the copy waits for the scene's real build,
    // not made in a frame of the scene before.
    if (resources->listing()) return nullptr;
    std::shared_ptr<const engine::Sprite> half = full ? HalfSizeCopy(*full) : nullptr;
    // A missing picture is remembered too: Resources has named it once already.
    kept.emplace(key, half);
    return half;
}

}  // namespace salon::content
