#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"

namespace salon::content {

// The fifteen hair colours by colour index. The dye palette counts the other way round
// (palette 0 is colour 14), so the list is written in that mirrored order.
std::vector<engine::Color> HairColours();
// One colour by its index; nullopt for an index outside the fifteen.
std::optional<engine::Color> HairColour(int index);
// The tint of each colour while its piece is lit: the same colour a little brighter; the glow
// round the piece is what a child sees at once.
std::vector<engine::Color> HairHighlights();

// Colour indices of a few natural shades, for the levels' starting looks.
inline constexpr int kBrown = 12;
inline constexpr int kBlonde = 13;
inline constexpr int kBlack = 14;

}  // namespace salon::content
