#pragma once
#include <string>
#include <vector>

namespace artgen {

// Prints, for every slot and length, the head-space rectangle that the drawn pieces of all
// styles cover, written as HairLayout.hpp's kSelectBox rows, so the boxes can follow the art.
bool PrintHairBounds(const std::string& assets, std::vector<std::string>& errors);

}  // namespace artgen
