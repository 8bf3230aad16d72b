#pragma once
#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Makes a tool usable: its collider on, its picture opaque, its hint and animation shown.
class ActiveToPlay final : public engine::Cloneable<ActiveToPlay> {
public:
    engine::Ref<engine::GameObject> Help;
    bool ActiveAnimator = false;
    std::int32_t StateAnimatorActive = 0;
    bool IsGetLocal = false;

    void Active();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
