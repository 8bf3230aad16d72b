#pragma once
#include "content/scenes/SceneBuilder.hpp"

namespace salon {
class SoundEffect;
}

namespace salon::content {

// The scene's effect player "BGScreen", which the tools find by its name, with the game's clips.
SoundEffect* MakeEffectPlayer(SceneBuilder& b);

}  // namespace salon::content
