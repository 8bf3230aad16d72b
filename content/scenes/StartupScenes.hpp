#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace engine {
class World;
}

namespace salon::content {

// Loads `next` on its first frame: a scene that only passes the player on.
class SceneRelay final : public engine::Cloneable<SceneRelay> {
public:
    std::string next;

    void Start() override;
};

// The start-up scene: the salon wall while the music object plays its jingle, then the title.
void BuildHomeLoadingScene(engine::World& world);

// Stands in for the title screen until there is one: it goes straight on to `firstLevel`.
void BuildHomeScene(engine::World& world, const std::string& firstLevel);

}  // namespace salon::content
