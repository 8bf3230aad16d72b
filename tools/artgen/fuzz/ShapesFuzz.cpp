// libFuzzer entry: any bytes through the art-source readers, and what parses cleanly through
// the renderers. Build with clang: -DSALON_FUZZ=ON -DSALON_SANITIZE=ON, target artgen_fuzz.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/art/HairLayout.hpp"
#include "tools/artgen/HairPainter.hpp"
#include "tools/artgen/HairStyle.hpp"
#include "tools/artgen/LockGeometry.hpp"
#include "tools/artgen/ShapeDoc.hpp"
#include "tools/artgen/ShapeRenderer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const artgen::HairStyleSet hair = artgen::ParseHairStyles(text, "fuzz.txt", errors);
    if (!hair.styles.empty()) {
        // The painter's step counts come from the style's numbers: the longest piece stresses them most.
        artgen::Canvas c = artgen::Canvas::ForUnits(-2.6, -4.3, 2.6, 2.3, salon::art::kPixelsPerUnit);
        const artgen::HairStyle& style = hair.styles.begin()->second;
        artgen::HairPainter(style, hair.ink, c.Px()).Piece(c.Cr(), artgen::PieceLocks(3, salon::art::kLengthCount));
    }
    const artgen::ParseResult r = artgen::ParseShapes(text, "fuzz.shapes");
    if (!r.errors.empty()) return 0;
    artgen::Palette palette = artgen::BuildPalette(r.doc, errors);
    palette.tones.resize(std::min<size_t>(palette.tones.size(), 1));  // one tone is enough to reach every path
    artgen::RenderShapes(r.doc, palette, 100, errors);
    return 0;
}
