#include "render_thread.h"

#include "allocation.h"

#include <windows.h>

namespace tarvolin::platform {

struct RenderThread {
    HANDLE handle;
    ThreadMain main;
    HANDLE wake; // manual-reset: once set, every rest ends at once
};

namespace {

// The one render thread's wake event, for its rests; set before the thread starts and cleared
// after it has been joined.
HANDLE restEvent = nullptr;

DWORD WINAPI run(LPVOID parameter) {
    auto* thread = static_cast<RenderThread*>(parameter);
    return thread->main(nullptr);
}

} // namespace

RenderThread* startRenderThread(ThreadMain main) {
    auto* thread = allocateRecords<RenderThread>();
    if (!thread) return nullptr;
    thread->main = main;
    // Without an event the thread rests by sleeping, and a stop waits out the rest.
    thread->wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    restEvent = thread->wake;
    thread->handle = CreateThread(nullptr, 0, run, thread, 0, nullptr);
    if (!thread->handle) {
        restEvent = nullptr;
        if (thread->wake) CloseHandle(thread->wake);
        releaseMemory(thread);
        return nullptr;
    }
    SetThreadPriority(thread->handle, THREAD_PRIORITY_TIME_CRITICAL);
    return thread;
}

void joinRenderThread(RenderThread* thread) {
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    restEvent = nullptr;
    if (thread->wake) CloseHandle(thread->wake);
    releaseMemory(thread);
}

void restRenderThread(std::uint32_t milliseconds) {
    if (restEvent)
        WaitForSingleObject(restEvent, milliseconds);
    else
        Sleep(milliseconds);
}

void wakeRenderThread(RenderThread* thread) {
    if (thread->wake) SetEvent(thread->wake);
}

void sleepMilliseconds(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

} // namespace tarvolin::platform
