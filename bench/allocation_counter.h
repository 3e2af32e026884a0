#pragma once
// Counts every call of malloc and its relatives in the process while counting is on: the bench
// replaces the C library's allocator entry points with ones that count and pass on.
#include <cstdint>

namespace bench {

void startCountingAllocations();
// Allocations since the matching start.
std::int64_t stopCountingAllocations();

} // namespace bench
