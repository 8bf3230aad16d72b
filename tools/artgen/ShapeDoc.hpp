#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Geometry.hpp"

namespace artgen {

// Limits that keep a small or damaged source from asking for huge work or memory.
inline constexpr double kMaxMagnitude = 1e6;  // any number in a source
inline constexpr int kMaxGroupDepth = 8;      // each mirror doubles the drawing, so keep nesting shallow
inline constexpr size_t kMaxSpritePath = 200;

// A colour as written: "#rrggbb[aa]" or "$name" (looked up in the palette when drawn).
using ColorRef = std::string;

struct ShapeOptions {
    std::optional<ColorRef> fill;
    std::optional<ColorRef> outline;  // "auto", "none" or a colour
    std::optional<ColorRef> light;    // highlight colour, derived when empty
    std::optional<ColorRef> dark;     // shade colour, derived when empty
    std::optional<ColorRef> colour;   // stroke colour of curves and lines
    std::optional<double> ow, hl, sh, alpha, width, radius, rotation;
};

struct PathOp {
    char op;  // M L C Q Z
    std::vector<Vec2> points;
};

struct ShapeNode {
    enum class Kind { Ellipse, Circle, Ring, Rect, Blob, Poly, Path, Curve, Line, Shadow, Group };
    Kind kind = Kind::Ellipse;
    int line = 0;
    std::vector<double> numbers;  // positional numbers
    std::vector<Vec2> points;     // after ':'
    std::vector<PathOp> path;
    ShapeOptions options;
    // Groups only.
    std::optional<double> mirrorAxis;
    Vec2 translate;
    double rotate = 0;  // degrees
    Vec2 scale{1, 1};
    std::vector<ShapeNode> children;
};

// One fixed picture as described by a .shapes file.
struct ShapeDoc {
    std::string file;
    std::string sprite;    // output path without extension, may hold "$tone"
    bool perTone = false;  // drawn once for each skin tone
    bool pixels = false;   // pixel space (y down) instead of units (y up)
    double region[4] = {-1, -1, 1, 1};  // units: xmin ymin xmax ymax
    int width = 0, height = 0;          // pixels
    int sizeLine = 0;                   // the 'units' or 'pixels' line, for size complaints
    std::optional<Vec2> pivot;          // drawing-space point; empty = centre of the trimmed picture
    bool trim = true;
    // Square copies at these pixel sizes, named <sprite>_<size>, in place of the picture itself
    // (the app icon); each is the whole picture scaled down, outlines and all.
    std::vector<int> sizes;
    ShapeOptions defaults;
    std::vector<std::pair<std::string, ColorRef>> colours;  // local named colours
    std::vector<std::pair<std::string, ColorRef>> tones;    // palette files only
    std::vector<ShapeNode> nodes;
};

struct ParseResult {
    ShapeDoc doc;
    std::vector<std::string> errors;  // "file:line: what is wrong", one per bad line; any error: draw nothing
};

// Why `path` may not name a picture under the output folder (relative, '/'-separated words of
// letters, digits, '_' and '-', with "$tone" allowed), or empty when it is fine.
std::string SpritePathProblem(const std::string& path);

ParseResult ParseShapes(const std::string& text, const std::string& fileName);

}  // namespace artgen
