#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.hpp"

namespace salon::testing::game {
namespace {

// Tints are compared by the game's colour rule: the same when the squared distance over all four
// channels is below 1e-10. Each case spreads a squared distance over some channels.
TEST(ColourRuleTest, SameJustBelowTheThresholdDifferentJustAbove) {
    struct Case {
        double squared;
        bool r, g, b, a;
        bool same;
    } cases[] = {
        {0.9e-10, true, false, false, false, true},  {1.1e-10, true, false, false, false, false},
        {0.9e-10, false, false, false, true, true},  {1.1e-10, false, false, false, true, false},
        {0.9e-10, true, true, true, true, true},     {1.1e-10, true, true, true, true, false},
        {1.1e-10, false, true, true, false, false},  {0.0, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        const int channels = c.r + c.g + c.b + c.a;
        const float d = channels ? static_cast<float>(std::sqrt(c.squared / channels)) : 0.0f;
        const engine::Color p{0.25f, 0.5f, 0.75f, 1.0f};
        // Subtracting keeps alpha inside 0..1.
        const engine::Color q{p.r - (c.r ? d : 0), p.g - (c.g ? d : 0), p.b - (c.b ? d : 0), p.a - (c.a ? d : 0)};
        EXPECT_EQ(engine::Color::Same(p, q), c.same) << c.squared << " over " << channels << " channels";
        EXPECT_EQ(engine::Color::Same(q, p), c.same) << "either order";
    }
}

}  // namespace
}  // namespace salon::testing::game
