#include "render_thread.h"

#include "allocation.h"

#include <SDL.h>

namespace tarvolin::platform {

struct RenderThread {
    SDL_Thread* thread;
    ThreadMain main;
};

namespace {

int run(void* parameter) {
    auto* thread = static_cast<RenderThread*>(parameter);
    // SDL raises only the calling thread; as far as the system lets it (nice level, or realtime).
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
    return static_cast<int>(thread->main(nullptr));
}

} // namespace

RenderThread* startRenderThread(ThreadMain main) {
    auto* thread = allocateRecords<RenderThread>();
    if (!thread) return nullptr;
    thread->main = main;
    thread->thread = SDL_CreateThread(run, "tarvolin render", thread);
    if (!thread->thread) {
        releaseMemory(thread);
        return nullptr;
    }
    return thread;
}

void joinRenderThread(RenderThread* thread) {
    SDL_WaitThread(thread->thread, nullptr);
    releaseMemory(thread);
}

void sleepMilliseconds(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

} // namespace tarvolin::platform
