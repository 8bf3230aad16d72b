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
    done_ = true;
    if (auto* relay = world().FindObjectOfType<Loading>()) relay->PrepareNext();
    else
        engine::Log::Error("loading scene '" + world().scenes().activeName() + "' has no Loading relay: it stays here");
}

}  // namespace salon
