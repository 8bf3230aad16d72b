#include "platform/render/RenderTexture.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(width_, height_) {
    pixels_.name = "render target";
}

int ReadPixels(const Texture2D& source, RectInt area, Texture2D& dest, int destX, int destY) {
    // Clip the source area to the source, then the landing place to dest, in bottom-up pixels.
    RectInt from = RectInt::Intersect(area, {0, 0, source.width(), source.height()});
    if (from.Empty()) return 0;
    destX += from.x - area.x;
    destY += from.y - area.y;
    RectInt to = RectInt::Intersect({destX, destY, from.w, from.h}, {0, 0, dest.width(), dest.height()});
    if (to.Empty()) return 0;
    from.x += to.x - destX;
    from.y += to.y - destY;
    const bool opaque = dest.format() == TextureFormat::RGB24;
    const size_t bytes = static_cast<size_t>(to.w) * 4;
    for (int row = 0; row < to.h; ++row) {
        // Row `row` above the bottom of each rectangle, in the top-first storage.
        const uint8_t* in = source.RowFromTop(source.height() - 1 - (from.y + row)) + static_cast<size_t>(from.x) * 4;
        uint8_t* out = dest.RowFromTop(dest.height() - 1 - (to.y + row)) + static_cast<size_t>(to.x) * 4;
        std::memcpy(out, in, bytes);
        if (opaque)
            for (size_t i = 3; i < bytes; i += 4) out[i] = 255;
    }
    return to.w * to.h;
}

}  // namespace engine
