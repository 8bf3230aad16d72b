#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Brings another object in a while after this one first shows: sequencing without code.
class DelayActive final : public engine::Cloneable<DelayActive> {
public:
    engine::Ref<engine::GameObject> activeObj;

    static constexpr double kDelaySeconds = 3.0;

    void Start() override;
    const engine::MethodTable& Methods() const override;

private:
    void ActiveDelay();
};

}  // namespace salon
