#pragma once
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"

namespace salon {

// Where the primary pointer is on the world plane this frame; the origin when the world has no input.
engine::Vector2 PointerWorldPosition(const engine::World& world);

// The pointer is over this object's own collider and a press there would be its own (no modal, menu
// or collider in front takes it): a release here completes a tap on it. False without a collider.
bool PointerIsOver(const engine::GameObject& object);

}  // namespace salon
