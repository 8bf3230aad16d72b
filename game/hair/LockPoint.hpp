#pragma once
#include <optional>

#include "platform/core/Math.hpp"

namespace salon {

class HairComponent;

// A point (world space) inside the part of the piece a child can see and touch at its current
// length: its live selection area, as near the middle of that area as the shape allows. Nothing
// when the piece has no live area (hidden behind others, or a length out of range).
std::optional<engine::Vector2> LockPoint(const HairComponent& piece);

}  // namespace salon
