/*
 * Builds sprites and computes the matrix that places their pixels around the pivot.
 */
#include "platform/render/Sprite.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (texture) s->rect = {0, 0, texture->width(), texture->height()};
    s->texture = std::move(texture);
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
}

// A 200x100 rectangle with a centred pivot at 100 pixels per unit puts pixel (0, 0) at (-1, 0.5).
Affine2D Sprite::PixelToLocal() const {
    float inv = 1.0f / pixelsPerUnit;
    float w = static_cast<float>(rect.w), h = static_cast<float>(rect.h);
    return {inv, 0, 0, -inv, -pivot.x * w * inv, (h - pivot.y * h) * inv};
}

}  // namespace engine
