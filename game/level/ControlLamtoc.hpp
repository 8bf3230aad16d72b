#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Runs a level's stages: the washing group first, then the styling group.
class ControlLamtoc final : public engine::Cloneable<ControlLamtoc> {
public:
    engine::Ref<engine::GameObject> GrGoidau;
    engine::Ref<engine::GameObject> GrLamtoc;

    // The washing is over. Its group is destroyed, not hidden: a level washes once per load.
    void DoneGrGoidau();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
