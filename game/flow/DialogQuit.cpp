#include "game/flow/DialogQuit.hpp"

#include "game/flow/Pause.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/EventSystem.hpp"

namespace salon {

const engine::MethodTable& DialogQuit::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<DialogQuit>({
        {"QuitGame", &DialogQuit::QuitGame},
        {"ContinueGame", &DialogQuit::ContinueGame},
    });
    return table;
}

void DialogQuit::QuitGame() { QuitApplication(world()); }

void DialogQuit::ContinueGame() {
    engine::World& w = world();
    // Whatever switched the UI's hit-testing off before the pause, the player gets it back.
    if (auto* events = w.Get<engine::EventSystem>()) events->raycasterEnabled = true;
    ResumeGame(w);
    gameObject()->SetActive(false);
}

}  // namespace salon
