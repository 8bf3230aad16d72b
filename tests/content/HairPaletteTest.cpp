#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/HairPalette.hpp"

namespace salon::testing::content {
namespace {
using namespace salon::content;

// Hue in degrees and saturation (0..1) of an RGB colour.
std::pair<float, float> HueAndSaturation(const engine::Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d <= 0) return {0, 0};
    float h = hi == c.r ? std::fmod((c.g - c.b) / d, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2 : (c.r - c.g) / d + 4;
    h *= 60;
    if (h < 0) h += 360;
    return {h, d / hi};
}

// The glow round a lit piece says which one it is: her hair under it keeps its own colour, only
// a little brighter, so brown stays brown and does not turn khaki.
TEST(HairHighlights, KeepEachColoursHueAndOnlyBrighten) {
    const auto colours = HairColours(), lit = HairHighlights();
    ASSERT_EQ(lit.size(), colours.size()) << "one lit tint per colour index";
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Color c = colours[i], l = lit[i];
        EXPECT_GE(l.r, c.r);
        EXPECT_GE(l.g, c.g);
        EXPECT_GE(l.b, c.b);
        EXPECT_LE((l.r - c.r) + (l.g - c.g) + (l.b - c.b), 0.6f) << "a light brightening, not a new colour";
        EXPECT_EQ(l.a, c.a);
        const auto [hue, saturation] = HueAndSaturation(c);
        if (saturation < 0.15f) continue;  // greys have no hue to keep
        const float turn = std::fabs(HueAndSaturation(l).first - hue);
        EXPECT_LT(std::min(turn, 360 - turn), 4.0f) << "hue " << hue;
        // Black lightens towards a dark grey; every brighter colour stays as vivid as it was, near enough.
        if (std::max({c.r, c.g, c.b}) > 0.5f) {
            EXPECT_GT(HueAndSaturation(l).second, saturation * 0.7f) << "still clearly her colour";
        }
    }
}

}  // namespace
}  // namespace salon::testing::content
