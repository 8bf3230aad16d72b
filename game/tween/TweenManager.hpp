#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Coroutine.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace salon {

// Slides its object between where it was created and one configured place (trays, panels, tools).
class TweenManager final : public engine::Cloneable<TweenManager> {
public:
    engine::Vector3 posNew;
    float TimeMove = 1.0f;
    engine::Ease easeType = engine::Ease::OutQuad;

    void MoveToNewPosition(bool des);
    void MoveBackPositionDefault(bool des);
    // Run by the caller on its own object, so the wait ends with the caller.
    engine::Coroutine MoveBackPositionDefault_Delay(bool des, float timedelay);
    void SetPositionDefault();

    engine::Vector3 PosDefault_() const { return posDf; }

    void Awake() override;
    const engine::MethodTable& Methods() const override;

private:
    void RemoveIfAsked_();

    engine::Vector3 posDf;
    bool destroy = false;
};

}  // namespace salon
