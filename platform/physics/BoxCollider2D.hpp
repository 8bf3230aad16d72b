#pragma once
#include "platform/physics/Collider2D.hpp"

namespace engine {

// A rectangle centred on the offset, turned and scaled with the object.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1, 1};

protected:
    void BuildWorldShape(const Affine2D& toWorld, ColliderShape& out) const override;
    // Inline so that the physics' per-step check of every collider makes no call.
    bool SettingsChanged() const override {
        if (builtSize_ == size) return false;
        builtSize_ = size;
        return true;
    }

private:
    friend class Physics2D;
    mutable Vector2 builtSize_{-1, -1};
};

}  // namespace engine
