/*
 * Parses hex colours and derives the outline, shade and highlight tones from a fill. The derived
 * tones go through HSL, where lightness and saturation are scaled and clamped to 0..1, then back
 * to RGB with alpha unchanged. Greys stay grey, because their saturation is zero.
 */
#include "tools/artgen/Color.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// All three run from 0 to 1; hue is a fraction of a full turn.
struct Hsl {
    double h, s, l;
};

Hsl ToHsl(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    Hsl out{0, 0, (mx + mn) / 2};
    const double d = mx - mn;
    // Greys have no hue, and leaving here avoids dividing by zero below.
    if (d < 1e-9) return out;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r)
        out.h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    else if (mx == c.g)
        out.h = (c.b - c.r) / d + 2;
    else
        out.h = (c.r - c.g) / d + 4;
    // Sixths of a turn become a fraction: pure blue gives 4, then 0.667.
    out.h /= 6;
    return out;
}

// `p` is the lowest channel value and `q` the highest. The callers shift hue by a third, so `t`
// may need wrapping.
double HueToRgb(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Color FromHsl(Hsl v, double alpha) {
    if (v.s < 1e-9) return {v.l, v.l, v.l, alpha};
    const double q = v.l < 0.5 ? v.l * (1 + v.s) : v.l + v.s - v.l * v.s;
    const double p = 2 * v.l - q;
    return {HueToRgb(p, q, v.h + 1.0 / 3), HueToRgb(p, q, v.h), HueToRgb(p, q, v.h - 1.0 / 3), alpha};
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    // These lengths guarantee complete digit pairs in the loop; with 7 characters alpha stays 1.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    double ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = (hi * 16 + lo) / 255.0;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

Color Color::Lightness(double scale, double add, double saturationScale) const {
    Hsl v = ToHsl(*this);
    v.l = std::clamp(v.l * scale + add, 0.0, 1.0);
    v.s = std::clamp(v.s * saturationScale, 0.0, 1.0);
    return FromHsl(v, a);
}

Color Color::Outline() const { return Lightness(0.55, 0.0, 1.15); }
Color Color::Shade() const { return Lightness(0.86, 0.0, 1.08); }
Color Color::Highlight() const {
    const double l = ToHsl(*this).l;
    // Goes halfway to white: lightness 0.6 becomes 0.8.
    return Lightness(1.0, (1.0 - l) * 0.5, 1.0);
}

}  // namespace artgen
