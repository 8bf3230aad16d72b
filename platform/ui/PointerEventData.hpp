#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace engine {

// What a handler learns about the primary pointer. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;
    // Movement since the previous frame, the first drag event's too: the travel below the drag
    // threshold is in no delta, so the deltas of a drag add up to the way from where it began.
    Vector2 delta;
    Vector2 pressPosition;
    // `position` on the world plane.
    Vector2 worldPosition;
    bool dragging = false;
    // What the raycast found at the press, and the objects that took the press and the drag.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The topmost object under the pointer now.
    Ref<GameObject> pointerCurrentRaycast;
    // Set by a handler that dealt with the event; cleared before each event.
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
