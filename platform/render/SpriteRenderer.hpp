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

// An unscaled, unturned picture lands on whole pixels: as sharp as drawn, and the renderer's
// fastest path.
Affine2D SnapToPixels(Affine2D m);

// The clip rectangle of a renderer in target pixels, if it has one.
std::optional<RectInt> TargetClip(const Renderer& renderer, const Affine2D& worldToTarget);

}  // namespace engine
