#pragma once
// What a stress host measures of its own process: the bytes its heap holds and its threads.
#include <cstddef>

namespace stress {

// Bytes allocated and not yet freed, from the allocator in use: AddressSanitizer's when the program
// is built with it, glibc's otherwise (every arena, including other threads').
std::size_t allocatedBytes();

// Threads of this process, from /proc/self/task; −1 when it cannot be read.
int threadCount();

// The thread count once it equals `expected`, or after 200 ms: a joined thread may still be listed
// for a moment while the kernel finishes its exit; a thread left behind stays listed.
int settledThreadCount(int expected);

} // namespace stress
