#include "platform/core/PreparationQueue.hpp"

#include <chrono>

namespace engine {

void PreparationQueue::Add(Step step) {
    if (step) steps_.push_back(std::move(step));
}

int PreparationQueue::Run(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int count = 0;
    while (!steps_.empty()) {
        // Taken out while it runs: it may queue more.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        ++count;
        ++ran_;
        if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
    }
    return count;
}

}  // namespace engine
