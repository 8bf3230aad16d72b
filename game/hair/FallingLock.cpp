#include "game/hair/FallingLock.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {
namespace {
// Only the alpha: the colour is the cut piece's (or the rim's own), set by whoever made the copy.
void SetAlpha(engine::Transform* t, float alpha) {
    for (auto* r : t->gameObject()->GetComponents<engine::SpriteRenderer>()) r->color.a = alpha;
    for (int i = 0; i < t->childCount(); ++i) SetAlpha(t->GetChild(i), alpha);
}
}  // namespace

void FallingLock::OnEnable() {
    start_ = transform()->localPosition();
    elapsed_ = 0;
    SetAlpha(transform(), 1);
}

void FallingLock::Update() {
    elapsed_ += world().time().deltaTime();
    const float f = seconds > 0 ? std::min(elapsed_ / seconds, 1.0f) : 1.0f;
    transform()->SetLocalPosition(start_ - engine::Vector3{0, drop * f * f, 0});
    const float fade = std::clamp((f - kOpaqueShare) / (1 - kOpaqueShare), 0.0f, 1.0f);
    SetAlpha(transform(), 1 - fade);
}

}  // namespace salon
