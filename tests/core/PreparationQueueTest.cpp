#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/PreparationQueue.hpp"

namespace salon::testing::core {
namespace {

// With no time to spare each turn runs one step, so a screen's frame never takes more than one;
// steps queued by a step come after those already waiting.
TEST(PreparationQueue, ATurnRunsOneStepWithoutBudgetAndStepsQueuedByStepsComeLast) {
    engine::PreparationQueue queue;
    std::string order;
    queue.Add([&] {
        order += 'a';
        queue.Add([&] { order += 'c'; });
    });
    queue.Add([&] { order += 'b'; });

    std::vector<int> perTurn;
    while (!queue.empty() && perTurn.size() < 20) perTurn.push_back(queue.Run(0));
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(perTurn, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(queue.ran(), 3u);
    EXPECT_EQ(queue.Run(0), 0) << "nothing left";
}

TEST(PreparationQueue, ATurnWithTimeToSpareRunsOnUntilTheQueueIsEmpty) {
    engine::PreparationQueue queue;
    int done = 0;
    for (int i = 0; i < 5; ++i) queue.Add([&] { ++done; });
    EXPECT_EQ(queue.Run(10.0), 5);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(done, 5);
}

}  // namespace
}  // namespace salon::testing::core
