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

    // The rest is in the parent's space, so the finger is taken there too: the head sits far from
    // the world's origin, and a finger just below the eyes must not read as above them.
    engine::Vector3 finger{p.x, p.y, 0};
    if (const engine::Transform* parent = transform()->parent()) finger = parent->InverseTransformPoint(finger);
    engine::Vector3 d = finger - center;
    d.z = 0;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A finger right on the rest position gives no direction: look straight ahead.
    if (length <= 1e-6f) {
        transform()->SetLocalPosition(center);
        return;
    }
    transform()->SetLocalPosition(center + d * (rot / length));
}

}  // namespace salon
