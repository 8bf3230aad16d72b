#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/DrawItem.hpp"

namespace engine {

// Where one renderer's quads go: the world-to-target map of the camera being drawn.
struct DrawContext {
    Affine2D worldToTarget;
    std::vector<DrawItem>* out = nullptr;
};

// Anything the camera draws, ordered by sorting layer, then order, then distance.
class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // 0..31: drawn by the cameras whose culling mask has this bit.
    int layer = 0;
    // A world-space rectangle outside of which nothing is drawn (scroll views' masks).
    std::optional<Vector2> clipMin, clipMax;

    virtual void CollectDraws(const DrawContext& context) const = 0;
};

}  // namespace engine
