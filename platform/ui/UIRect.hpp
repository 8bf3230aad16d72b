#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {

// The rectangle of a UI object in its own local space: `size` in world units, placed so that
// `pivot` (0..1 on each axis) sits at the object's origin.
class UIRect final : public Cloneable<UIRect, Component> {
public:
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vector2 localMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
    // Whether a world point falls inside, through the object's full transform (rotation, scale).
    // A rectangle squashed to nothing contains nothing.
    bool Contains(Vector2 world) const;
};

}  // namespace engine
