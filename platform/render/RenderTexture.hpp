#pragma once
#include <memory>

#include "platform/render/Texture2D.hpp"

namespace engine {

// An off-screen target a camera renders into (photos). What the last render drew stays in
// `pixels` until the next one; its size is fixed when it is made.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const Texture2D& pixels() const { return pixels_; }
    Texture2D& pixels() { return pixels_; }

private:
    int width_;
    int height_;
    Texture2D pixels_;
};

// Copies `area` of `source` (pixels, origin bottom-left, as textures are addressed) into `dest`
// with its lower-left corner at (destX, destY), counted from dest's bottom-left. What falls outside
// either texture is skipped; an RGB24 dest stays opaque. Returns the pixels copied.
int ReadPixels(const Texture2D& source, RectInt area, Texture2D& dest, int destX, int destY);

}  // namespace engine
