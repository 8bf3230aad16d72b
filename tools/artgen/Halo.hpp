#pragma once
#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Color.hpp"

namespace artgen {

// A picture's silhouette grown into a two-tone ring: light next to the shape, dark outside that.
// Drawn behind the picture it sets the shape off from whatever lies behind it, light or dark.
// The result is bigger by lightPx + darkPx on every side and keeps the pivot on the same pixel.
Picture Halo(const Picture& source, int lightPx, int darkPx, Color light, Color dark);

}  // namespace artgen
