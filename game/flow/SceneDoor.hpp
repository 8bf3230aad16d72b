#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace salon {

class GrownUpCheck;

// A way into another scene for a button: told "Open", it loads `next` (not while paused); with a
// gate, only once a grown-up has answered it.
class SceneDoor final : public engine::Cloneable<SceneDoor> {
public:
    std::string next;
    engine::Ref<GrownUpCheck> gate_;

    void Open();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
