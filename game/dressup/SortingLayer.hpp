#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// Puts the object's renderer on a sorting layer when created, and can remove the object after a lifetime.
class SortingLayer final : public engine::Cloneable<SortingLayer> {
public:
    bool IsSortLayer = false;
    std::string layerName;  // empty means "Particle"
    int layer = 0;
    bool IsDestroy = false;
    float timeLife = 1;

    void Awake() override;
    const engine::MethodTable& Methods() const override;

    void CallDestroy();
    void Kill();
};

}  // namespace salon
