#include "output.h"

namespace tarvolin {

OutputState output{};
std::atomic<bool> stopRequested{false};
std::atomic<bool> renderBusy{false};
std::atomic<bool> threadEnded{true};

bool stopOutput(Module* module) {
    if (!module) return false;
    stopRequested.store(true, std::memory_order_release);
    while (renderBusy.load(std::memory_order_acquire)) {
    }
    output.playingModule = nullptr;
    output.renderIndex = 0;
    return true;
}

} // namespace tarvolin
