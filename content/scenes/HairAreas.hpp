#pragma once
#include <vector>

#include "content/art/HairLayout.hpp"
#include "platform/core/Math.hpp"

namespace salon::content {

// The selection outline of a piece at a length, in head space: the area its picture covers, less
// whatever the pieces drawn in front of it (the top pair over the sides, the sides over the outer
// locks) may cover at any of their lengths. So the probe only ever finds the piece the child sees.
std::vector<engine::Vector2> SelectionOutline(int slot, int length);

// Where the lock cut off a piece of that length falls from (head space): the middle of the part
// a cut from that length takes away.
art::Vec2 CutSpot(int slot, int length);

}  // namespace salon::content
