#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Opens the level list at once when the child comes back from a level's result, and keeps it
// closed when she arrives from the title.
class showgrcoymode final : public engine::Cloneable<showgrcoymode> {
public:
    engine::Ref<engine::GameObject> gr;

    void ShowGr();

    void Start() override;
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
