#pragma once
#include <optional>
#include <string_view>

namespace artgen {

// Straight (not premultiplied) colour, channels 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    static Color Grey(double v, double alpha = 1.0) { return {v, v, v, alpha}; }

    Color WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Same hue, changed lightness (and a touch more saturation when darker), for the
    // flat style's outline, shade and highlight.
    Color Outline() const;
    Color Shade() const;
    Color Highlight() const;
    Color Lightness(double scale, double add, double saturationScale) const;
};

}  // namespace artgen
