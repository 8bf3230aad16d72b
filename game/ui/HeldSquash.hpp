#pragma once
#include "platform/core/Math.hpp"
#include "platform/core/Transform.hpp"

namespace salon {

// A button squashed while a finger holds it, without a tween (so it also answers while the game
// is paused), and put back to exactly the scale it had.
class HeldSquash {
public:
    void Press(engine::Transform& t, float factor) {
        held_ = true;
        scale_ = t.localScale();
        t.SetLocalScale({scale_.x * factor, scale_.y * factor, scale_.z});
    }
    // True when it was held: the release that ends a press.
    bool Release(engine::Transform& t) {
        if (!held_) return false;
        held_ = false;
        t.SetLocalScale(scale_);
        return true;
    }

private:
    bool held_ = false;
    engine::Vector3 scale_{1, 1, 1};
};

}  // namespace salon
