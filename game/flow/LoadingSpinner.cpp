/*
 * Turns its object every frame and, once the minimum time has passed and the relay reports ready,
 * tells the relay to go on.
 */
#include "game/flow/LoadingSpinner.hpp"

#include "game/flow/Loading.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace salon {

void LoadingSpinner::Update() {
    const float dt = world().time().deltaTime();
    transform()->SetLocalEulerZ(transform()->localEulerZ() + kDegreesPerSecond * dt);
    if (done_) return;
    elapsed_ += dt;
    if (elapsed_ < seconds_) return;
    auto* relay = world().FindObjectOfType<Loading>();
    // The ring turns on until the scene behind it is ready.
    if (relay && !relay->ready()) return;
    // Set before the relay is told, so later frames neither schedule a second move nor log the
    // missing relay again.
    done_ = true;
    if (relay) relay->PrepareNext();
    else
        engine::Log::Error("loading scene '" + world().scenes().activeName() + "' has no Loading relay: it stays here");
}

}  // namespace salon
