#include "app/FrameStats.hpp"

#include <gtest/gtest.h>

namespace salon::testing::app {
namespace {

// The way in (start-up, the loading screen) and the frame that ends in the first level are left
// out; after it every frame counts, and only frames spent within one level count as its busiest.
TEST(FrameStats, CountsTheFramesAfterTheFirstLevelAndNamesTheSlowest) {
    FrameStats stats;
    stats.Add(90, false, false);  // 0: start-up, slower than anything after
    stats.Add(40, false, true);   // 1: builds the level
    for (int i = 0; i < 10; ++i) stats.Add(2, true, true);  // 2..11
    stats.Add(7, true, true);     // 12: the busiest level frame
    stats.Add(30, false, false);  // 13: leaves the level: the longest, not a level frame
    stats.Add(3, false, false);   // 14
    EXPECT_EQ(stats.Summary(),
              "frame stats: 13 frames after the first level was built (frame 1); CPU a frame: median 2.00 ms, "
              "p99 30.00 ms, busiest level frame 7.00 ms (frame 12), longest 30.00 ms (frame 13); "
              "slowest: frame 13 30.00 ms, frame 12 7.00 ms, frame 14 3.00 ms");
}

TEST(FrameStats, WithoutALevelEveryFrameCounts) {
    FrameStats stats;
    EXPECT_EQ(stats.Summary(),
              "frame stats: 0 frames, no level built; CPU a frame: median 0.00 ms, p99 0.00 ms, longest 0.00 ms (frame -1)");
    stats.Add(5, false, false);
    stats.Add(1, false, false);
    stats.Add(3, false, false);
    EXPECT_EQ(stats.Summary(),
              "frame stats: 3 frames, no level built; CPU a frame: median 3.00 ms, p99 5.00 ms, longest 5.00 ms (frame 0); "
              "slowest: frame 0 5.00 ms, frame 2 3.00 ms, frame 1 1.00 ms");
}

}  // namespace
}  // namespace salon::testing::app
