/*
 * Wraps calloc with an overflow check and an atomic countdown that tests use to make allocations
 * fail.
 */
#include "allocation.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace tarvolin {

namespace {
std::atomic<std::int32_t> allocationCountdown{-1};
}

void failAllocationsAfter(std::int32_t successes) {
    allocationCountdown.store(successes);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (count == 0 || size == 0 || count > std::numeric_limits<std::size_t>::max() / size)
        return nullptr;
    // With 2 left, two allocations succeed and store 1, then 0. The third returns null and leaves
    // the countdown at 0.
    std::int32_t left = allocationCountdown.load(std::memory_order_relaxed);
    if (left >= 0) {
        if (left == 0) return nullptr;
        allocationCountdown.store(left - 1, std::memory_order_relaxed);
    }
    return std::calloc(count, size);
}

void releaseMemory(void* block) {
    std::free(block);
}

} // namespace tarvolin
