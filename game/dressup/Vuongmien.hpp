#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class ItemManager;

// A crown button: puts its crown (or none) on the crown slot.
class Vuongmien final : public engine::Cloneable<Vuongmien> {
public:
    engine::Ref<ItemManager> item;
    int index = 0;

    void ChangeVuongmien();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
