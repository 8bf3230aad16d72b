/*
 * Workers, the caller among them, take indices from one shared atomic counter until it reaches
 * count.
 */
#include "tools/artgen/JobRunner.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace artgen {

unsigned RunParallel(size_t count, const std::function<void(size_t)>& job, unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // No more threads than jobs, but one even when count is 0.
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(count, 1)));
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // Workers hold references to this frame, so join before returning.
    for (auto& t : pool) t.join();
    return threads;
}

}  // namespace artgen
