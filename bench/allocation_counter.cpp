/*
 * Replaces the C library's allocation entry points with versions that bump a process-wide counter
 * while counting is on, then forward to the `__libc_*` functions; `free` passes straight through
 * uncounted. `startCountingAllocations` zeroes the counter before switching counting on, and
 * `stopCountingAllocations` switches it off before reading it. A start/stop pair therefore
 * brackets exactly the calls made between them, from every thread.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {
// Read on every allocation from any thread. Relaxed ordering is enough here because only the final
// total, read after counting stops, matters.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> allocations{0};

void count() {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

// The definitions here win over the C library's for the whole process (peers included).
extern "C" {
void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count_, std::size_t size) {
    count();
    return __libc_calloc(count_, size);
}
void* realloc(void* block, std::size_t size) {
    count();
    return __libc_realloc(block, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
// Routed to the same `__libc_memalign` as `memalign`, so both count as one allocation each.
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    count();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *result = block;
    return 0;
}
void free(void* block) {
    __libc_free(block);
}
}

namespace bench {

void startCountingAllocations() {
    allocations.store(0);
    counting.store(true);
}

std::int64_t stopCountingAllocations() {
    counting.store(false);
    return allocations.load();
}

} // namespace bench
