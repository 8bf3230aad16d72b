#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Color.hpp"
#include "tools/artgen/ShapeDoc.hpp"

namespace artgen {

struct Palette {
    std::map<std::string, Color> colours;
    std::vector<std::pair<std::string, Color>> tones;  // skin tones, in file order
};

// Named colours and tones of a palette file; bad entries become errors.
Palette BuildPalette(const ShapeDoc& doc, std::vector<std::string>& errors);

struct NamedPicture {
    std::string path;  // resource path without extension
    Picture picture;
};

// Draws a .shapes picture, once per skin tone when it asks for tones. Any problem is reported
// and the picture is not drawn at all, in any tone.
std::vector<NamedPicture> RenderShapes(const ShapeDoc& doc, const Palette& palette, double pixelsPerUnit,
                                       std::vector<std::string>& errors);

}  // namespace artgen
