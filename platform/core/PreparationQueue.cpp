/*
 * Runs queued steps from the front on the caller's thread; flags set around each step tell
 * PutOffToNextFrame whether that step may still be postponed.
 */
#include "platform/core/PreparationQueue.hpp"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

void PreparationQueue::Add(Step step) {
    if (step) steps_.push_back(std::move(step));
}

bool PreparationQueue::PutOffToNextFrame(Step later) {
    if (firstOfRun_ || !limitedRun_ || !later) return false;
    steps_.push_front(std::move(later));
    putOff_ = true;
    return true;
}

int PreparationQueue::Run(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    limitedRun_ = std::isfinite(budgetSeconds);
    int count = 0;
    while (!steps_.empty()) {
        // Taken out while it runs: it may queue more.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        firstOfRun_ = count == 0;
        step();
        // A postponed step counts in neither total. Its replacement waits at the front, so it is
        // first in the next run and cannot be put off again.
        if (std::exchange(putOff_, false)) break;
        ++count;
        ++ran_;
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    firstOfRun_ = false;
    return count;
}

}  // namespace engine
