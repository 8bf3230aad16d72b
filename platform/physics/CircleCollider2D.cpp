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
    // Unturned, a column's length is its one non-zero entry: no need for the careful hypot.
    auto length = [](float x, float y) { return y == 0 ? std::fabs(x) : x == 0 ? std::fabs(y) : std::hypot(x, y); };
    const float sx = length(toWorld.a, toWorld.b), sy = length(toWorld.c, toWorld.d);
    out.SetCircle(toWorld.Apply({0, 0}), std::fabs(radius) * std::max(sx, sy));
}

}  // namespace engine
