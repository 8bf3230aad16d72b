#pragma once
#include "platform/core/Component.hpp"

namespace salon {

// Takes the place the tool was laid out at as the place it returns to.
class GetLocalPosToUseDrap final : public engine::Cloneable<GetLocalPosToUseDrap> {
public:
    void GetLocal();

    void Start() override;
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
