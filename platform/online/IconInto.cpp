/*
 * Starts a cache load whose callback can run long after the call, so it holds a Ref instead of a
 * plain reference and looks the renderer up again before setting its sprite.
 */
#include "platform/online/IconInto.hpp"

#include "platform/core/Object.hpp"

namespace engine {

void LoadIconInto(ImageCache& cache, SpriteRenderer& target, std::string url, std::shared_ptr<Texture2D> placeholder,
                  Vector2 pivot) {
    Ref<SpriteRenderer> ref(&target);
    cache.Load(
        std::move(url),
        [ref, pivot](std::shared_ptr<Texture2D> picture, bool) {
            SpriteRenderer* renderer = ref.Get();
            // Without any placeholder the renderer keeps what it showed.
            if (renderer && picture) renderer->sprite = Sprite::Create(std::move(picture), pivot);
        },
        std::move(placeholder));
}

}  // namespace engine
