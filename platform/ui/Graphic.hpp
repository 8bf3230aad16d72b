#pragma once
#include "platform/core/Component.hpp"

namespace engine {

// Makes the object's UIRect something the pointer can hit. The picture itself is a sprite renderer's job.
class Graphic final : public Cloneable<Graphic> {
public:
    bool raycastTarget = true;

    void Awake() override;
};

}  // namespace engine
