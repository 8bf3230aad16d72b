#pragma once
#include <cstddef>

namespace salon::testing::online {

// The largest single heap request since the last reset, across the program (LargestAllocation.cpp
// replaces the global allocation functions of the online test program).
void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace salon::testing::online
