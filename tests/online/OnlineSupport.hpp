#pragma once
#include <chrono>
#include <thread>

#include "platform/core/MainThreadQueue.hpp"

namespace salon::testing::online {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Drains the queue as the frame loop does, until `done()` holds or `limit` of real time passed.
// Network answers take real time; nothing here waits on game time.
template <class Done>
bool PumpUntil(engine::MainThreadQueue& queue, Done done, milliseconds limit = milliseconds(10000)) {
    const auto end = Clock::now() + limit;
    for (;;) {
        queue.Drain();
        if (done()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
}

}  // namespace salon::testing::online
