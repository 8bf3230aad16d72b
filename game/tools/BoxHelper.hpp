#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Keeps a second object shown exactly while this one is.
class BoxHelper final : public engine::Cloneable<BoxHelper> {
public:
    engine::Ref<engine::GameObject> box;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace salon
