#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// A picture cut from a texture, placed by its pivot (0..1 from the rectangle's bottom-left corner).
struct Sprite {
    static constexpr float kPixelsPerUnit = 100;

    std::shared_ptr<Texture2D> texture;
    RectInt rect;  // in texture pixels, origin top-left
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kPixelsPerUnit;
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Vector2 pivot = {0.5f, 0.5f},
                                          std::string name = {});

    // Size in world units.
    Vector2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // Maps the sprite's pixel quad (v down) to its local plane (units, y up, origin at the pivot).
    Affine2D PixelToLocal() const;
};

}  // namespace engine
