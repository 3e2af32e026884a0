#include "render_thread.h"

#include "allocation.h"

#include <windows.h>

namespace tarvolin::platform {

struct RenderThread {
    HANDLE handle;
    ThreadMain main;
};

namespace {

DWORD WINAPI run(LPVOID parameter) {
    auto* thread = static_cast<RenderThread*>(parameter);
    return thread->main(nullptr);
}

} // namespace

RenderThread* startRenderThread(ThreadMain main) {
    auto* thread = allocateRecords<RenderThread>();
    if (!thread) return nullptr;
    thread->main = main;
    thread->handle = CreateThread(nullptr, 0, run, thread, 0, nullptr);
    if (!thread->handle) {
        releaseMemory(thread);
        return nullptr;
    }
    SetThreadPriority(thread->handle, THREAD_PRIORITY_TIME_CRITICAL);
    return thread;
}

void joinRenderThread(RenderThread* thread) {
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    releaseMemory(thread);
}

void sleepMilliseconds(std::uint32_t milliseconds) {
    Sleep(milliseconds);
}

} // namespace tarvolin::platform
