#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace salon {

// Keeps a hint hand's pictures out of sight while a menu panel covers where it points, or while
// the icon it points at is scrolled out of view, so the hand never points at the wrong thing. It
// leaves the hand's active state to whoever shows it (the icon's helper).
class HiddenUnderPanels final : public engine::Cloneable<HiddenUnderPanels> {
public:
    // Menu icons that slide a panel (each a SlidePanel).
    std::vector<engine::Ref<engine::Behaviour>> panels;
    engine::Ref<engine::GameObject> covered;
    // The icon the hand points at, in a scrolling row; may be empty.
    engine::Ref<engine::GameObject> pointsAt;

    void Update() override;

private:
    bool hidden_ = false;
};

}  // namespace salon
