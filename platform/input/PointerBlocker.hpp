#pragma once
#include "platform/core/Math.hpp"

namespace engine {

// What is drawn over the world and takes presses first (the UI): a press it blocks reaches no
// collider, so a finger on a menu never also picks up what lies under the menu.
class PointerBlocker {
public:
    virtual bool BlocksPress(Vector2 worldPoint) const = 0;

protected:
    ~PointerBlocker() = default;
};

}  // namespace engine
