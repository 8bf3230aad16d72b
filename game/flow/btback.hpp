#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// A level's way back to the level list, behind the loading screen; the target look closes with it.
class btback final : public engine::Cloneable<btback> {
public:
    void BackToSelect();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
