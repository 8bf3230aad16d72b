#include "platform/online/IconIntoImage.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace engine {

void ShowFitted(SpriteRenderer& image, std::shared_ptr<Texture2D> picture, Vector2 box) {
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    const float side = static_cast<float>(std::max(picture->width(), picture->height()));
    const float room = std::min(box.x, box.y);
    auto sprite = Sprite::Create(std::move(picture));
    // A box of nothing keeps the picture's own size.
    if (room > 0) sprite->pixelsPerUnit = side / room;
    image.sprite = std::move(sprite);
}

void LoadIconIntoImage(ImageCache* cache, SpriteRenderer& image, std::string url,
                       std::shared_ptr<Texture2D> placeholder, Vector2 box) {
    // An entry without an icon has nothing to fetch: that is no failure worth a line.
    if (url.empty()) {
        ShowFitted(image, std::move(placeholder), box);
        return;
    }
    if (!cache) {
        Log::Info("icon: no image cache; showing the placeholder for '" + url + "'");
        ShowFitted(image, std::move(placeholder), box);
        return;
    }
    Ref<SpriteRenderer> ref(&image);
    cache->Load(
        std::move(url),
        [ref, box](std::shared_ptr<Texture2D> picture, bool) {
            if (SpriteRenderer* target = ref.Get()) ShowFitted(*target, std::move(picture), box);
        },
        std::move(placeholder));
}

}  // namespace engine
