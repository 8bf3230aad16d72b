#pragma once
#include <array>

#include "content/scenes/SalonScene.hpp"
#include "game/state/PrefKeys.hpp"

namespace engine {
class World;
}

namespace salon::content {

// Each story level's customer as she comes in, in kLevelScenes' order.
using LevelDoorLooks = std::array<CustomerLook, kLevelScenes.size()>;

// "SelectLevel": the choice of story or free play, and the story's eighteen doors on three pages
// (levels 1-2, 3-4, 5-6), one row per skin tone. From the title a short wordless welcome plays
// first; back from a level's result the doors open at once, on that level's page. Each door shows
// her look from `looks`, read with the level files at start: building the list (and listing what
// it needs while a level plays) reads no file.
void BuildLevelSelectScene(engine::World& world, const LevelDoorLooks& looks);

}  // namespace salon::content
