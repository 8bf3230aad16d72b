#pragma once
#include "platform/physics/Collider2D.hpp"

namespace engine {

// A rectangle centred on the offset, turned and scaled with the object.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

protected:
    void BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const override;
    bool SettingsChanged() const override;

private:
    mutable Vector2 builtSize_{-1, -1};
};

}  // namespace engine
