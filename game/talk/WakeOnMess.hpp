#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// What a finished popup lets go on: told "Wake", it shows its objects and switches on its
// behaviours (a tool's arrival clip held until the story is told), once.
class WakeOnMess final : public engine::Cloneable<WakeOnMess> {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<engine::Behaviour>> behaviours;

    void Wake();

    bool woken_() const { return woken; }
    const engine::MethodTable& Methods() const override;

private:
    bool woken = false;
};

}  // namespace salon
