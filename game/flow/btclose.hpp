#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Closes the group it belongs to.
class btclose final : public engine::Cloneable<btclose> {
public:
    engine::Ref<engine::GameObject> Gr;

    void Close();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
