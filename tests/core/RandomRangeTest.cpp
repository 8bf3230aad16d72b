/*
 * Draws thousands of numbers from a world's RandomRange and checks their bounds and spread. Whole
 * numbers leave out the upper bound, fractions may reach it, and an empty or backward range gives
 * back its start in both. Seeding a world's random() makes its sequence repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "platform/core/World.hpp"

namespace salon::testing::core {
namespace {

TEST(RandomRange, WholeNumbersStayInTheirRangeAndReachEveryValueOfASmallOne) {
    const struct {
        int min, max;  // max excluded
    } ranges[] = {{0, 1}, {0, 3}, {-5, 5}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MIN, INT_MAX}};
    engine::World world;
    for (const auto& r : ranges) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = world.RandomRange(r.min, r.max);
            ASSERT_GE(v, r.min) << r.min << ".." << r.max;
            ASSERT_LT(v, r.max) << r.min << ".." << r.max;
            seen.insert(v);
        }
        // The width is taken in long long because INT_MAX - INT_MIN is 4294967295, too large for
        // an int. For -5 to 5 it is 10, and 2000 draws must have hit all ten values.
        if (static_cast<long long>(r.max) - r.min <= 10)
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(r.max) - r.min) << r.min << ".." << r.max;
        else
            EXPECT_GT(seen.size(), 1900u) << "a wide range repeats itself: " << r.min << ".." << r.max;
    }
    EXPECT_EQ(world.RandomRange(4, 4), 4) << "an empty range gives its start";
    EXPECT_EQ(world.RandomRange(4, -2), 4) << "a backward range gives its start";
}

TEST(RandomRange, FractionsStayInTheirRangeBothEndsIncludedAndSpreadOverIt) {
    engine::World world;
    for (auto [min, max] : {std::pair{0.0f, 1.0f}, std::pair{-2.0f, 3.0f}, std::pair{100.0f, 100.5f}}) {
        // Started at the opposite ends, so the draws pull them apart. For -2 to 3 the lowest must
        // end below -1.95 and the highest above 2.95.
        float low = max, high = min;
        for (int i = 0; i < 4000; ++i) {
            const float v = world.RandomRange(min, max);
            ASSERT_GE(v, min);
            ASSERT_LE(v, max);
            low = std::min(low, v), high = std::max(high, v);
        }
        EXPECT_LT(low, min + (max - min) * 0.01f) << min << ".." << max;
        EXPECT_GT(high, max - (max - min) * 0.01f) << min << ".." << max;
    }
    EXPECT_EQ(world.RandomRange(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(world.RandomRange(1.5f, -1.0f), 1.5f);
}

TEST(RandomRange, TheSameSeedPlaysTheSameNumbers) {
    engine::World a, b;
    a.random().seed(99);
    b.random().seed(99);
    for (int i = 0; i < 100; ++i) {
        // Whole and fractional draws alternate, so both kinds must advance the two generators in
        // step; a difference in either would show in later draws as well.
        ASSERT_EQ(a.RandomRange(0, 1000), b.RandomRange(0, 1000));
        ASSERT_EQ(a.RandomRange(-1.0f, 1.0f), b.RandomRange(-1.0f, 1.0f));
    }
}

}  // namespace
}  // namespace salon::testing::core
