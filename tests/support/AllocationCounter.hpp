#pragma once
// Counts every heap allocation of the program, so a test or benchmark can show a stretch of frames
// allocates nothing (or no more than another). It replaces the global allocation functions, which
// a program may do only once: include this header in exactly one source file of the program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace salon::testing {
inline std::atomic<long long> g_allocationCount{0};
inline long long Allocations() { return g_allocationCount.load(); }
}  // namespace salon::testing

void* operator new(std::size_t size) {
    ++salon::testing::g_allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the malloc above once everything is inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
