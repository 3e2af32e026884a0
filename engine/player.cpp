#include "player.h"

#include "memory_stream.h"
#include "output.h"

namespace tarvolin {

Module* currentModule = nullptr;

bool playModule(StreamOpenFn open) {
    setStreamHooks(open, memoryStreamClose, memoryStreamRead, memoryStreamSeek, memoryStreamTell);
    Module* previous = currentModule;
    Module* module = createModule("!", nullptr);
    // A second play replaces the module that plays. Its output is stopped and it is freed here,
    // also when the new load failed: nothing else could ever stop or free it.
    if (previous) {
        stopOutput(previous);
        destroyModule(previous);
    }
    currentModule = module;
    if (!module) return false;
    return startOutput(module);
}

bool stopModule() {
    if (!currentModule) return false;
    stopOutput(currentModule);
    destroyModule(currentModule);
    currentModule = nullptr;
    return true;
}

} // namespace tarvolin
