#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "content/art/HairLayout.hpp"
#include "platform/core/Math.hpp"

namespace engine {
class PreparationQueue;
class Resources;
}

namespace salon::content {

// Selection outlines of the six pieces (index slot - 1) at each length (index length - 1), in head
// space.
using PieceOutlines = std::array<std::array<std::vector<engine::Vector2>, 4>, 6>;

// Shapes each piece's selection area from the part of its picture a child can see: its pixels,
// less every pixel the pieces drawn in front of it (the top pair over the sides, the sides over
// the outer locks) cover at any of their lengths, kept `margin` away from those so that a probe
// smaller than that never touches two pieces at once. A piece whose pictures are missing keeps its plain
// box from the layout, with one log line.
// Each set of styles is shaped once and kept; while the resources are only listing what a
// builder needs, the pictures are noted and the outlines left empty.
PieceOutlines VisibleOutlines(engine::Resources* resources, const std::array<int, 6>& styles, float margin);

// Shapes a set of styles ahead of the build that asks for it, in steps of a slot each; nothing
// when it is kept already.
void QueueOutlineShaping(engine::PreparationQueue& queue, engine::Resources* resources, const std::array<int, 6>& styles,
                         float margin);

// Sets of styles shaped so far in this run (the work the cache spares).
uint64_t OutlineShapings();

// Where the lock cut off a piece of that length falls from (head space): the middle of the part
// a cut from that length takes away.
art::Vec2 CutSpot(int slot, int length);

}  // namespace salon::content
