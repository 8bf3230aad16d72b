#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Slides a panel's list content once to show the child that it scrolls.
class TweenScrollEff final : public engine::Cloneable<TweenScrollEff> {
public:
    bool ScrollAwake = false;
    // Where the content slides to, as a local position.
    engine::Ref<engine::Transform> Target;
    float TimeSroll = 0.5f;

    void Start() override;
    void Scroll();
};

}  // namespace salon
