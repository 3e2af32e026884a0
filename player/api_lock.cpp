#include "api_lock.h"

#include "platform/render_thread.h"

namespace tarvolin::player {

namespace {
std::atomic_flag held = ATOMIC_FLAG_INIT;
}

ApiLock::ApiLock() {
    // Calls that wait are rare and a stop can take a device buffer's time: sleep, don't burn.
    while (held.test_and_set(std::memory_order_acquire))
        platform::sleepMilliseconds(1);
}

ApiLock::~ApiLock() {
    held.clear(std::memory_order_release);
}

} // namespace tarvolin::player
