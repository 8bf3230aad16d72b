/*
 * Compares the screen's aspect with the design's once, in Awake, and shrinks the object when the
 * screen is narrower. Wider screens leave it alone.
 */
#include "game/select/ScaleLevelPlay.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/World.hpp"

namespace salon {

void ScaleLevelPlay::Awake() {
    const engine::Screen fallback;
    const auto* screen = world().Get<engine::Screen>();
    // With no Screen in the world, a default-constructed one supplies the size.
    const engine::Screen& s = screen ? *screen : fallback;
    if (s.width <= 0 || s.height <= 0) {
        engine::Log::Warning("ScaleLevelPlay on '" + gameObject()->name + "': screen " + std::to_string(s.width) + "x" +
                             std::to_string(s.height) + " has no size, nothing scaled");
        return;
    }
    // A 540 by 1200 screen has an aspect of 0.45, and 0.45 / 0.6 gives a factor of 0.75. Both
    // sizes must be positive here, hence the check above.
    scaleheight = (static_cast<float>(s.width) / static_cast<float>(s.height)) / kDesignAspect;
    if (scaleheight >= 1.0f) return;
    engine::Vector3 scale = transform()->localScale();
    scale.x *= scaleheight;
    scale.y *= scaleheight;
    transform()->SetLocalScale(scale);
    // Used for the log alone: 1200 * (1 - 0.75) is 300 px.
    const float freed = static_cast<float>(s.height) * (1.0f - scaleheight);
    engine::Log::Info("ScaleLevelPlay: '" + gameObject()->name + "' scaled by " + std::to_string(scaleheight));
    engine::Log::Info("ScaleLevelPlay: about " + std::to_string(static_cast<int>(freed)) + " px of height left free");
}

}  // namespace salon
