/*
 * Goes on to the scene named by next at Start, or logs an error and stays when it is not
 * registered.
 */
#include "game/shell/SceneRelay.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void SceneRelay::Start() {
    engine::World& w = world();
    if (w.HasScene(next)) w.LoadScene(next);
    else engine::Log::Error("scene '" + w.activeSceneName() + "' cannot go on: no scene '" + next + "' is registered");
}

}  // namespace salon
