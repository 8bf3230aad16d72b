/*
 * Start arms one timer that activates another object; the scene can also call ActiveDelay by name
 * to skip the wait.
 */
#include "game/hints/DelayActive.hpp"

#include "platform/core/Log.hpp"

namespace salon {

const engine::MethodTable& DelayActive::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<DelayActive>({{"ActiveDelay", &DelayActive::ActiveDelay}});
    return table;
}

// Game time: a pause holds the wait.
void DelayActive::Start() { Invoke(&DelayActive::ActiveDelay, kDelaySeconds); }

// activeObj is read when the wait ends, so it can still be set after Start.
void DelayActive::ActiveDelay() {
    if (auto* target = activeObj.Get()) target->SetActive(true);
    else engine::Log::Warning("DelayActive on '" + gameObject()->name + "': no activeObj to bring in");
}

}  // namespace salon
