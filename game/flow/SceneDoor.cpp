/*
 * Checks the pause and the scene's registration before asking the gate, so nobody answers a
 * question for a door that cannot open.
 */
#include "game/flow/SceneDoor.hpp"

#include "game/gate/GrownUpCheck.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& SceneDoor::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<SceneDoor>({{"Open", &SceneDoor::Open}});
    return table;
}

void SceneDoor::Open() {
    engine::World& w = world();
    if (w.time().paused()) return;
    if (!w.scenes().Has(next)) {
        engine::Log::Warning("door '" + gameObject()->name + "': no scene '" + next + "' is registered; staying here");
        return;
    }
    // The name is copied, so the answer leads to the scene named at the press.
    GrownUpCheck::AskThen(gate_.Get(), [&w, next = next] { w.scenes().Load(next); });
}

}  // namespace salon
