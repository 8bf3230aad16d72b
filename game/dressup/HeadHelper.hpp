#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Shows one object of a list by index, hiding the others: a receiver for a slot's changes.
class HeadHelper final : public engine::Cloneable<HeadHelper> {
public:
    std::vector<engine::Ref<engine::GameObject>> faceList;
    int defaultIndex = 0;  // kept for the scene's own reference; nothing reads it

    void ChangeItem(int index);
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
