#pragma once
#include "content/scenes/SceneBuilder.hpp"

namespace salon {
class Sound;
}

namespace salon::content {

// How long a touch burst stays before it removes itself.
inline constexpr float kTouchBurstSeconds = 0.7f;

// The switched-off template of the burst a touch leaves: a few stars and hearts flying apart.
engine::GameObject* MakeTouchBurst(SceneBuilder& b, engine::Transform* parent);

// The music object "BG" with its three sources (music, click, jingle), the two music tracks and
// the touch burst: it keeps itself across scene loads and leads from start-up to the title.
Sound* MakeMusicObject(SceneBuilder& b);

}  // namespace salon::content
