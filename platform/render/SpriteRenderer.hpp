#pragma once
#include <memory>

#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

class SpriteRenderer final : public Cloneable<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void CollectDraws(const DrawContext& context) const override;
};

// The clip rectangle of a renderer in target pixels, if it has one.
std::optional<RectInt> TargetClip(const Renderer& renderer, const Affine2D& worldToTarget);

}  // namespace engine
