/*
 * Decides whether a world point lies in a rectangle by mapping it back into local space, where
 * points on an edge count as inside.
 */
#include "platform/ui/UIRect.hpp"

#include "platform/core/Transform.hpp"

namespace engine {

bool UIRect::Contains(Vector2 world) const {
    const Affine2D m = transform()->LocalToWorld();
    // A matrix with determinant zero has no inverse, so this test has to come before Inverse().
    if (m.Determinant() == 0) return false;
    const Vector2 p = m.Inverse().Apply(world);
    const Vector2 lo = localMin(), hi = localMax();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace engine
