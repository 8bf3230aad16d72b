#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderShape.hpp"

namespace engine {

bool CircleCollider2D::SettingsChanged() const {
    if (builtRadius_ == radius) return false;
    builtRadius_ = radius;
    return true;
}

void CircleCollider2D::BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const {
    out.Clear();
    // The matrix columns are the object's axes in the world: their lengths are its lossy scale.
    const float sx = std::hypot(toWorld.a, toWorld.b), sy = std::hypot(toWorld.c, toWorld.d);
    out.SetCircle(toWorld.Apply({0, 0}), std::fabs(radius) * std::max(sx, sy));
}

}  // namespace engine
