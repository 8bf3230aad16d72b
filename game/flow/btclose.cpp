/*
 * Close, callable by name, deactivates the object in Gr rather than destroying it, and only logs a
 * warning when Gr is empty.
 */
#include "game/flow/btclose.hpp"

#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& btclose::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<btclose>({{"Close", &btclose::Close}});
    return table;
}

void btclose::Close() {
    if (engine::GameObject* group = Gr.Get()) group->SetActive(false);
    else engine::Log::Warning("close button '" + gameObject()->name + "' has no group to close");
}

}  // namespace salon
