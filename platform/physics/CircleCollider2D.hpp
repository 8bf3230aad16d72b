#pragma once
#include "platform/physics/Collider2D.hpp"

namespace engine {

// A disc around the offset. It stays round under uneven scale: the radius grows with the larger
// of the two scale factors.
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;

protected:
    void BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const override;
    bool SettingsChanged() const override;

private:
    mutable float builtRadius_ = -1;
};

}  // namespace engine
