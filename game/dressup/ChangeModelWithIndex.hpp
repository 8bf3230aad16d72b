#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

class ItemManager;

// A dress button: sets one index on a group of slots together, or moves each to its next picture.
class ChangeModelWithIndex final : public engine::Cloneable<ChangeModelWithIndex> {
public:
    std::vector<engine::Ref<ItemManager>> Model;
    bool IsAutoChange = false;
    int index = 0;
    bool IsSendMessWhenDone = false;
    engine::Ref<engine::GameObject> OJReceiveMess;
    std::string mess;

    void ChangeModel();
    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
