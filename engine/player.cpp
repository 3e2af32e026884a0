#include "player.h"

#include "memory_stream.h"
#include "output.h"

#include <atomic>

namespace tarvolin {

Module* currentModule = nullptr;

namespace {

// Set while play or stop runs. The sound system may let the host's thread handle other work in the
// middle of a call: Wine's wave-out waits on a window of its own while it opens, starts or resets
// the device, and a window message sent to the host in that time (a button pressed by another
// program, a close) is handled right there and can call play or stop again. A nested call must not
// touch the output the outer one is half-way through building or tearing down.
std::atomic<bool> callInProgress{false};
// A stop that arrived during play: carried out as soon as play is done, so the music the host
// asked to end does not go on.
std::atomic<bool> stopAsked{false};

bool replaceModule(StreamOpenFn open) {
    setStreamHooks(open, memoryStreamClose, memoryStreamRead, memoryStreamSeek, memoryStreamTell);
    Module* previous = currentModule;
    Module* module = createModule("!", nullptr);
    // A second play replaces the module that plays. Its output is stopped and it is freed here,
    // also when the new load failed: nothing else could ever stop or free it. The device stays
    // open for the new module.
    if (previous) {
        holdDeviceForNextStart();
        stopOutput(previous);
        destroyModule(previous);
    }
    currentModule = module;
    if (!module) {
        releaseHeldDevice();
        return false;
    }
    return startOutput(module);
}

bool endModule() {
    if (!currentModule) return false;
    stopOutput(currentModule);
    destroyModule(currentModule);
    currentModule = nullptr;
    return true;
}

} // namespace

bool playModule(StreamOpenFn open) {
    // A play nested in another call is refused; the outer call's result stands.
    if (callInProgress.exchange(true)) return false;
    stopAsked = false;
    const bool started = replaceModule(open);
    if (stopAsked) endModule();
    callInProgress.store(false);
    return started;
}

bool stopModule() {
    if (callInProgress.exchange(true)) {
        stopAsked = true;
        return false;
    }
    const bool stopped = endModule();
    callInProgress.store(false);
    return stopped;
}

} // namespace tarvolin
