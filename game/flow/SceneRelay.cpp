/*
 * Passes the player on to the named scene at start; an unregistered name is logged and this scene
 * stays.
 */
#include "game/flow/SceneRelay.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void SceneRelay::Start() {
    engine::World& w = world();
    if (w.scenes().Has(next)) w.scenes().Load(next);
    else
        engine::Log::Error("scene '" + w.scenes().activeName() + "' cannot go on: no scene '" + next + "' is registered");
}

}  // namespace salon
