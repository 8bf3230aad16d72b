#include "game/hair/FallingLock.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {

void FallingLock::OnEnable() {
    start_ = transform()->localPosition();
    elapsed_ = 0;
}

void FallingLock::Update() {
    elapsed_ += world().time().deltaTime();
    const float f = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    transform()->SetLocalPosition(start_ - engine::Vector3{0, drop * f * f, 0});
    // Only the alpha: the colour is the cut piece's, set by whoever made the copy.
    if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>()) r->color.a = 1 - f;
}

}  // namespace salon
