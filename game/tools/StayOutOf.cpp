/*
 * Moves an effect sideways off a forbidden rectangle each time it is enabled, treating the picture
 * as a box centred on the object's position.
 */
#include "game/tools/StayOutOf.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace salon {
namespace {
constexpr float kGap = 0.05f;
}  // namespace

void StayOutOf::OnEnable() {
    engine::Vector2 half{0, 0};
    if (auto* r = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(); r && r->sprite) {
        const engine::Vector3 scale = r->transform()->lossyScale();
        half = {r->sprite->size().x * std::abs(scale.x) / 2, r->sprite->size().y * std::abs(scale.y) / 2};
    }
    engine::Vector3 at = transform()->position();
    const bool overX = at.x + half.x > areaMin.x && at.x - half.x < areaMax.x;
    const bool overY = at.y + half.y > areaMin.y && at.y - half.y < areaMax.y;
    if (!overX || !overY) return;
    const float middle = (areaMin.x + areaMax.x) / 2;
    // With an area from -1 to 1 and a half width of 0.5, an effect at 0.2 moves to 1 + 0.5 + 0.05
    // = 1.55; one exactly in the middle also goes right.
    at.x = at.x < middle ? areaMin.x - half.x - kGap : areaMax.x + half.x + kGap;
    transform()->SetPosition(at);
}

}  // namespace salon
