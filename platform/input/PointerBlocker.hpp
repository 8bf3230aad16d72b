#pragma once
#include "platform/core/Math.hpp"

namespace engine {

class GameObject;

// What is drawn over the world and takes presses first (the UI): a press it takes reaches no
// collider, so a finger on a menu never also picks up what lies under the menu. The picker decides
// who owns each press and hands the layer the presses it owns; the layer delivers them to its own
// objects. A layer that only blocks needs nothing but BlocksPress.
class PointerBlocker {
public:
    virtual bool BlocksPress(Vector2 worldPoint) const = 0;
    // The layer's topmost target at the point, inside `within` (or its children) when that is set.
    virtual GameObject* PressTarget(Vector2 /*worldPoint*/, const GameObject* /*within*/) const { return nullptr; }
    // A press began at a screen point; `owned` when it is the layer's. The layer also hears the
    // presses it does not own, for what the finger crosses, and looks only inside `within`.
    virtual void PressBegan(Vector2 /*screen*/, bool /*owned*/, const GameObject* /*within*/) {}
    virtual void PressMoved(Vector2 /*screen*/) {}
    virtual void PressEnded(Vector2 /*screen*/) {}
    // The press the layer owned went to someone else (a tool brought out under the finger): no
    // release, no click for it.
    virtual void PressLost() {}

protected:
    ~PointerBlocker() = default;
};

}  // namespace engine
