#pragma once
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// One textured quad for a renderer. `src` is in texture pixels (origin top-left). `toTarget` maps
// the quad [0,src.w]x[0,src.h] (u right, v down, origin at src's top-left corner) to target pixels
// (x right, y down, origin top-left). `tint` multiplies RGBA. With no texture the quad is filled
// with the tint. `clip`, in target pixels, limits what the item may touch.
struct DrawItem {
    const Texture2D* texture = nullptr;
    RectInt src;
    Affine2D toTarget;
    Color tint = Color::White();
    std::optional<RectInt> clip;

    // The whole texture drawn through `toTarget`.
    static DrawItem Whole(const Texture2D& tex, Affine2D map = {}, Color tint = Color::White()) {
        return {&tex, {0, 0, tex.width(), tex.height()}, map, tint, std::nullopt};
    }
    // A filled rectangle of target pixels.
    static DrawItem Solid(RectInt rect, Color color) {
        return {nullptr, {0, 0, rect.w, rect.h},
                Affine2D::Translate(static_cast<float>(rect.x), static_cast<float>(rect.y)), color,
                std::nullopt};
    }
};

}  // namespace engine
