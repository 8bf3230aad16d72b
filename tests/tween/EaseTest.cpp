/*
 * Checks the easing curves as plain functions from time to progress, with no world or tween
 * involved. Sample points pin the shape of each curve, a sweep over the enum checks the ends and
 * out-of-range input, and a last test looks for jumps where the pieces of OutBounce meet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Ease.hpp"

namespace salon::testing::tween {
namespace {
using engine::Ease;
using engine::Evaluate;

struct Point {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the standard easing formulas.
TEST(EaseTest, KnownPoints) {
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The four OutBounce times fall one in each of
    // its pieces.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at t=" << p.t;
}

TEST(EaseTest, EveryCurveIsExactAtTheEndsAndClamps) {
    // Relies on the values running from 0 without gaps and on OutElastic being the last; a curve
    // added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << i;
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f) << i;
        // Comparisons with NaN are false, so a clamp has to be written with it in mind to give 0
        // here.
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f) << i;
    }
}

TEST(EaseTest, OutBounceIsContinuousAcrossItsPieces) {
    // Sampled just before and just after each joint; a wrong offset in one piece would show as a
    // step larger than the tolerance.
    for (float edge : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
        EXPECT_NEAR(Evaluate(Ease::OutBounce, edge - 1e-4f), Evaluate(Ease::OutBounce, edge + 1e-4f), 2e-3f)
            << edge;
}

}  // namespace
}  // namespace salon::testing::tween
