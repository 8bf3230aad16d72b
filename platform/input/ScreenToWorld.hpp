#pragma once
#include <functional>

#include "platform/core/Math.hpp"

namespace engine {

// Converts a screen point (pixels, origin bottom-left) to the world plane through the main camera.
// Provided as a world service by the renderer; absent means identity.
struct ScreenToWorld {
    std::function<Vector2(Vector2 screen)> convert;
    std::function<Vector2(Vector2 world)> inverse;

    Vector2 ToWorld(Vector2 screen) const { return convert ? convert(screen) : screen; }
    Vector2 ToScreen(Vector2 world) const { return inverse ? inverse(world) : world; }
};

}  // namespace engine
