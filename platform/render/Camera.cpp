#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/core/World.hpp"

namespace engine {

Affine2D Camera::WorldToTarget(int width, int height) const {
    Vector3 p = transform()->position();
    float viewH = 2 * orthographicSize, viewW = viewH * aspect;
    // One scale for both axes, fitted inside the target and centred: a target of another shape
    // gets bars, never a stretched picture.
    float scale = std::min(static_cast<float>(width) / viewW, static_cast<float>(height) / viewH);
    return Affine2D{scale, 0, 0, -scale, static_cast<float>(width) * 0.5f - p.x * scale,
                    static_cast<float>(height) * 0.5f + p.y * scale};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen, int width, int height) const {
    // Screen y is up, target y is down: flip, then invert the target map.
    Vector2 target{screen.x, static_cast<float>(height) - screen.y};
    return WorldToTarget(width, height).Inverse().Apply(target);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world, int width, int height) const {
    Vector2 t = WorldToTarget(width, height).Apply(world);
    return {t.x, static_cast<float>(height) - t.y};
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) {
            if (o->CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace engine
