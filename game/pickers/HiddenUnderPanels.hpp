#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Keeps an object's pictures out of sight while any menu panel is open, so a hint hand never lies
// over the choices. It leaves the object's active state to whoever shows it (the icon's helper).
class HiddenUnderPanels final : public engine::Cloneable<HiddenUnderPanels> {
public:
    // Menu icons that slide a panel (each a SlidePanel).
    std::vector<engine::Ref<engine::Behaviour>> panels;
    engine::Ref<engine::GameObject> covered;

    void Update() override;

private:
    bool hidden_ = false;
};

}  // namespace salon
