#pragma once
// Every record and buffer of the engine comes from here: zero-filled, and null (never a throw)
// when the memory cannot be had, so that a failed allocation becomes a failed load or start.
#include <cstddef>
#include <cstdint>

namespace tarvolin {

// count × size zero bytes, or null on failure or when count × size overflows.
// A request for zero bytes also yields null; callers that may ask for nothing check count first.
void* allocateZeroed(std::size_t count, std::size_t size);
void releaseMemory(void* block);

template <typename T>
T* allocateRecords(std::size_t count = 1) {
    return static_cast<T*>(allocateZeroed(count, sizeof(T)));
}

// Fault injection for tests: after `successes` more allocations, every allocation fails until the
// countdown is cleared with a negative value. Negative (the default) means never fail.
void failAllocationsAfter(std::int32_t successes);

} // namespace tarvolin
