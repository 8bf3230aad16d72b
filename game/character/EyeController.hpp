#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// A pupil that looks towards the player's finger: it always sits `rot` away from its rest
// position, on the finger's side, also while the game is paused.
class EyeController final : public engine::Cloneable<EyeController> {
public:
    static constexpr float kDefaultRot = 0.015f;

    // How far the pupil leaves its rest position, in the parent's units.
    float rot = kDefaultRot;

    void Start() override;
    void Update() override;

    engine::Vector3 Center() const { return center; }

private:
    engine::Vector3 center;
};

}  // namespace salon
