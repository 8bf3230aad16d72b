#pragma once

namespace engine {
class World;
}

namespace salon::content {

// Every scene of the game, in build order, and the sorting layers they draw on.
void RegisterScenes(engine::World& world);

}  // namespace salon::content
