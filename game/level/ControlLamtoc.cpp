/*
 * Moves a level on from its washing group to its styling group when DoneGrGoidau is called.
 */
#include "game/level/ControlLamtoc.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

const engine::MethodTable& ControlLamtoc::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<ControlLamtoc>({{"DoneGrGoidau", &ControlLamtoc::DoneGrGoidau}});
    return table;
}

void ControlLamtoc::DoneGrGoidau() {
    if (auto* washing = GrGoidau.Get()) world().Destroy(washing);
    else engine::Log::Warning("stage control '" + gameObject()->name + "': no washing group to remove");
    // Reached even when there was no washing group: that only earns a warning, and the styling
    // still has to appear.
    if (auto* styling = GrLamtoc.Get()) styling->SetActive(true);
    else engine::Log::Error("stage control '" + gameObject()->name + "': no styling group to show; the level cannot go on");
}

}  // namespace salon
