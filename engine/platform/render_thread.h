#pragma once
// The render thread, raised to the highest priority the system allows, and the rest it polls with.
#include <cstdint>

namespace tarvolin::platform {

struct RenderThread;
using ThreadMain = std::uint32_t (*)(void* parameter);

// Starts main (with a null parameter) on a new thread at time-critical priority; null on failure.
RenderThread* startRenderThread(ThreadMain main);
// Waits until the thread has returned and releases it.
void joinRenderThread(RenderThread* thread);
// The render thread's pause between passes: `milliseconds`, or less when woken.
void restRenderThread(std::uint32_t milliseconds);
// Ends the thread's current or next rest at once, so that it sees a stop without delay.
void wakeRenderThread(RenderThread* thread);
void sleepMilliseconds(std::uint32_t milliseconds);

} // namespace tarvolin::platform
