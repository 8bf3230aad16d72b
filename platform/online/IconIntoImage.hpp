#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace engine {

// Shows `picture` in a UI image, a sprite renderer whose rectangle is `box` world units: scaled to
// fit inside it, centred, whatever the picture's pixel size. Null leaves the image as it was.
void ShowFitted(SpriteRenderer& image, std::shared_ptr<Texture2D> picture, Vector2 box);

// The picture at `url`, fitted into the image once it is there; the placeholder when it cannot be
// had. Without a cache, or without an address, the placeholder is shown at once. The caller does not wait; an image
// destroyed meanwhile is simply skipped.
void LoadIconIntoImage(ImageCache* cache, SpriteRenderer& image, std::string url,
                       std::shared_ptr<Texture2D> placeholder, Vector2 box);

}  // namespace engine
