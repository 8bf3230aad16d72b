/*
 * Builds coloured copies of one grey picture by multiplying its pixels on the CPU. Each copy gets
 * its own texture holding just the sprite's cell, so the source is only read and may be a larger
 * sheet.
 */
#include "content/prefabs/TintedSprites.hpp"

#include <algorithm>
#include <string>

namespace salon::content {

std::vector<std::shared_ptr<const engine::Sprite>> TintedCopies(const std::shared_ptr<const engine::Sprite>& grey,
                                                                std::span<const engine::Color> colours) {
    std::vector<std::shared_ptr<const engine::Sprite>> copies;
    if (!grey || !grey->texture || grey->texture->Empty()) return copies;
    const engine::Texture2D& source = *grey->texture;
    const engine::RectInt cell = grey->rect;
    // The loops below read raw bytes, so the cell must lie wholly inside the texture: a 64-wide
    // cell at x 200 of a 256-wide sheet ends at 264 and gives no copies.
    if (cell.w <= 0 || cell.h <= 0 || cell.x < 0 || cell.y < 0 || cell.x + cell.w > source.width() ||
        cell.y + cell.h > source.height())
        return copies;
    copies.reserve(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        const engine::Color c = colours[i];
        const float tint[3] = {c.r, c.g, c.b};
        auto texture = std::make_shared<engine::Texture2D>(cell.w, cell.h);
        for (int row = 0; row < cell.h; ++row) {
            const uint8_t* from = source.RowFromTop(cell.y + row) + static_cast<size_t>(cell.x) * 4;
            uint8_t* to = texture->RowFromTop(row);
            for (int x = 0; x < cell.w * 4; x += 4) {
                // Grey 128 under a tint of 0.5 comes out near 64. Alpha is copied untouched, which
                // keeps soft edges as drawn.
                for (int k = 0; k < 3; ++k)
                    to[x + k] = engine::ToByte(static_cast<float>(from[x + k]) / 255.0f * std::clamp(tint[k], 0.0f, 1.0f));
                to[x + 3] = from[x + 3];
            }
        }
        texture->name = source.name + "#" + std::to_string(i);
        texture->Apply();
        auto sprite = engine::Sprite::Create(texture, grey->pivot, grey->name + "#" + std::to_string(i));
        // Carried over so that a copy is drawn at the same world size as the grey picture.
        sprite->pixelsPerUnit = grey->pixelsPerUnit;
        copies.push_back(std::move(sprite));
    }
    return copies;
}

}  // namespace salon::content
