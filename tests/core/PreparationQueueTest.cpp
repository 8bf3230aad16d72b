#include <gtest/gtest.h>

#include <functional>
#include <limits>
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

// A long step found behind others waits to be the first of the next frame's turn, and goes ahead
// once it is; a turn without a limit (headless runs) never puts it off.
TEST(PreparationQueue, ALongStepPutOffRunsFirstInTheNextTurn) {
    for (const bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limited" : "unlimited");
        engine::PreparationQueue queue;
        std::string order;
        std::function<void()> big = [&] {
            if (queue.PutOffToNextFrame(big)) return;
            order += 'B';
        };
        queue.Add([&] { order += 'a'; });
        queue.Add(big);
        queue.Add([&] { order += 'c'; });
        const double budget = limited ? 10.0 : std::numeric_limits<double>::infinity();
        std::vector<int> perTurn;
        while (!queue.empty() && perTurn.size() < 20) perTurn.push_back(queue.Run(budget));
        EXPECT_EQ(order, "aBc");
        EXPECT_EQ(perTurn, limited ? (std::vector<int>{1, 2}) : (std::vector<int>{3}));
        EXPECT_EQ(queue.ran(), 3u) << "a step put off is counted once, when it runs";
    }
}

}  // namespace
}  // namespace salon::testing::core
