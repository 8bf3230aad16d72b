#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace salon {

// A way into another scene for a button: told "Open", it loads `next` (not while paused).
class SceneDoor final : public engine::Cloneable<SceneDoor> {
public:
    std::string next;

    void Open();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
