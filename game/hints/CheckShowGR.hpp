#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// A button's groups: its own slides out to its place, the others are hidden and slide home
// unseen. Remembers nothing; each press acts on its own set-up.
class CheckShowGR final : public engine::Cloneable<CheckShowGR> {
public:
    // Each carries a TweenManager.
    engine::Ref<engine::GameObject> gr_active;
    std::vector<engine::Ref<engine::GameObject>> gr_disactive;

    void ShowMyGr();
    void CloseAllGr();

    const engine::MethodTable& Methods() const override;
};

}  // namespace salon
