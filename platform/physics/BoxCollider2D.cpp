/*
 * Builds the box's four world-space corners and reports whether its size changed since the last
 * ask.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

#include "platform/physics/ColliderShape.hpp"

namespace engine {

bool BoxCollider2D::SettingsChanged() const {
    if (builtSize_ == size) return false;
    builtSize_ = size;
    return true;
}

void BoxCollider2D::BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const {
    out.Clear();
    // A negative size gives the same box; {2, -4} has half extents 1 and 2.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    out.AddPolygon(toWorld, corners, 4);
}

}  // namespace engine
