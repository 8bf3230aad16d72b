#pragma once
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// A rectangle of whole pixels, origin top-left, y down.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    friend constexpr bool operator==(RectInt, RectInt) = default;
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    static constexpr RectInt Intersect(RectInt p, RectInt q) {
        int x0 = p.x > q.x ? p.x : q.x, y0 = p.y > q.y ? p.y : q.y;
        int x1 = p.x + p.w < q.x + q.w ? p.x + p.w : q.x + q.w;
        int y1 = p.y + p.h < q.y + q.h ? p.y + p.h : q.y + q.h;
        if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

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
