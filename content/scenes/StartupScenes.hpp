#pragma once
#include <string>

namespace engine {
class World;
}

namespace salon::content {

// The start-up scene: the salon wall while the music object plays its jingle, then the title.
void BuildHomeLoadingScene(engine::World& world);

// Stands in for the title screen until there is one: it goes straight on to `firstLevel`.
void BuildHomeScene(engine::World& world, const std::string& firstLevel);

// The level list, for now a stop on the way back into the story: it opens the first level, as the
// title does, until the list of doors is built.
void BuildSelectLevelScene(engine::World& world, const std::string& firstLevel);

}  // namespace salon::content
