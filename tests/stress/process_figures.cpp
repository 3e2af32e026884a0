/*
 * Gives the stress test its process figures. Heap bytes in use come from ASan's allocator in ASan
 * builds and from mallinfo2 otherwise. Threads are counted from /proc/self/task, with a polling
 * wait for the count to settle on an expected value.
 */
#include "process_figures.h"

#include <dirent.h>

#include <chrono>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRESS_ASAN 1
#endif
#endif

#ifdef STRESS_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace stress {

std::size_t allocatedBytes() {
#ifdef STRESS_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Bytes in use in the arena plus those in mmapped blocks.
    return info.uordblks + info.hblkhd;
#endif
}

int threadCount() {
    DIR* tasks = opendir("/proc/self/task");
    // −1 when /proc cannot be read.
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
    return count;
}

int settledThreadCount(int expected) {
    int count = threadCount();
    // Polls at most 100 times, 2 ms apart (about 200 ms), and returns the last count even if it
    // never matched.
    for (int i = 0; i < 100 && count != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        count = threadCount();
    }
    return count;
}

} // namespace stress
