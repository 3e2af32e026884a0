#include "render_thread.h"

#include "allocation.h"

#include <SDL.h>

namespace tarvolin::platform {

struct RenderThread {
    SDL_Thread* thread;
    ThreadMain main;
    SDL_mutex* lock; // guards woken
    SDL_cond* wake;
    bool woken; // once set, every rest ends at once
};

namespace {

// The one render thread, for its rests; set before the thread starts and cleared after it has
// been joined.
RenderThread* resting = nullptr;

void releaseWake(RenderThread* thread) {
    if (thread->wake) SDL_DestroyCond(thread->wake);
    if (thread->lock) SDL_DestroyMutex(thread->lock);
}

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
    // Without them the thread rests by sleeping, and a stop waits out the rest.
    thread->lock = SDL_CreateMutex();
    thread->wake = SDL_CreateCond();
    resting = thread;
    thread->thread = SDL_CreateThread(run, "tarvolin render", thread);
    if (!thread->thread) {
        resting = nullptr;
        releaseWake(thread);
        releaseMemory(thread);
        return nullptr;
    }
    return thread;
}

void joinRenderThread(RenderThread* thread) {
    SDL_WaitThread(thread->thread, nullptr);
    resting = nullptr;
    releaseWake(thread);
    releaseMemory(thread);
}

void restRenderThread(std::uint32_t milliseconds) {
    RenderThread* thread = resting;
    if (!thread || !thread->lock || !thread->wake) {
        SDL_Delay(milliseconds);
        return;
    }
    SDL_LockMutex(thread->lock);
    if (!thread->woken) SDL_CondWaitTimeout(thread->wake, thread->lock, milliseconds);
    SDL_UnlockMutex(thread->lock);
}

void wakeRenderThread(RenderThread* thread) {
    if (!thread->lock || !thread->wake) return;
    SDL_LockMutex(thread->lock);
    thread->woken = true;
    SDL_CondSignal(thread->wake);
    SDL_UnlockMutex(thread->lock);
}

void sleepMilliseconds(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

} // namespace tarvolin::platform
