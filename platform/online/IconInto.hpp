#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/online/ImageCache.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace engine {

// Shows the picture at `url` in `target` once it is there (the placeholder when it cannot be had;
// with no placeholder at all the renderer keeps what it showed).
// The caller does not wait; a renderer destroyed meanwhile is simply skipped.
void LoadIconInto(ImageCache& cache, SpriteRenderer& target, std::string url,
                  std::shared_ptr<Texture2D> placeholder = nullptr, Vector2 pivot = {0.5f, 0.5f});

}  // namespace engine
