#pragma once
#include <cairo.h>

#include <functional>
#include <optional>

#include "tools/artgen/Color.hpp"
#include "tools/artgen/Geometry.hpp"

namespace artgen {

// Builds a path in the current user space; called once per layer of the flat look.
using PathFn = std::function<void(cairo_t*)>;

// The flat look: a fill, a light crescent on the top-left, a shade crescent on the
// bottom-right and an outline of the fill's own hue. Offsets and widths are device pixels.
struct FlatStyle {
    Color fill;
    std::optional<Color> outline;    // none: no outline
    double outlineWidth = 3;
    double highlight = 0;            // crescent width of the light, 0 = none
    double shade = 0;                // crescent width of the shade, 0 = none
    std::optional<Color> highlightColor;  // derived from the fill when empty
    std::optional<Color> shadeColor;
    double alpha = 1;
};

void PaintFlat(cairo_t* cr, const PathFn& path, const FlatStyle& style);
// Builds the path shifted by (dx, dy) device pixels.
void EmitShifted(cairo_t* cr, const PathFn& path, double dx, double dy);
// Strokes the current path with a width in device pixels.
void StrokeDevice(cairo_t* cr, double widthPx, const Color& color, bool roundCaps = true);
void SetColor(cairo_t* cr, const Color& c);
void AddPolygon(cairo_t* cr, const Polygon& p);
void AddPolyline(cairo_t* cr, const std::vector<Vec2>& p);
// A soft, round shadow that fades out to its edge.
void PaintSoftShadow(cairo_t* cr, Vec2 centre, double rx, double ry, double alpha);

}  // namespace artgen
