#include "game/character/EyeController.hpp"

#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScreenToWorld.hpp"

namespace salon {

void EyeController::Start() { center = transform()->localPosition(); }

void EyeController::Update() {
    engine::World& w = world();
    const auto* input = w.Get<engine::Input>();
    if (!input) return;
    engine::Vector2 p = input->mousePosition();
    if (const auto* toWorld = w.Get<engine::ScreenToWorld>()) p = toWorld->ToWorld(p);

    // Local rest position against the world finger, unconverted: only the direction is wanted.
    const engine::Vector3 d = engine::Vector3{p.x, p.y, 0} - center;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A finger right on the rest position gives no direction: look straight ahead.
    if (length <= 1e-6f) {
        transform()->SetLocalPosition(center);
        return;
    }
    transform()->SetLocalPosition(center + d * (rot / length));
}

}  // namespace salon
