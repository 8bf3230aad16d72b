#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// Loads `next` on its first frame: a scene that only passes the player on.
class SceneRelay final : public engine::Cloneable<SceneRelay> {
public:
    std::string next;

    void Start() override;
};

}  // namespace salon
