#pragma once
#include <cstddef>
#include <functional>

namespace artgen {

// Runs job(i) for i in [0, count) on up to `threads` threads (0 = one per core); each
// index runs exactly once. Returns the number of threads used.
unsigned RunParallel(size_t count, const std::function<void(size_t)>& job, unsigned threads = 0);

}  // namespace artgen
