// Arbitrary bytes through the loader, then whatever loads played for a few thousand ticks: the
// sequencer and the voice update must stay inside their records for any module.
#include "memory_stream.h"
#include "module.h"
#include "playback_reset.h"
#include "stream.h"

#include <cstddef>
#include <cstdint>

namespace {
const std::uint8_t* input = nullptr;
std::int32_t inputSize = 0;

void* openInput(const char*) {
    return tarvolin::memoryStreamCreate(input, inputSize);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0x7FFFFFFF) return 0;
    input = data;
    inputSize = static_cast<std::int32_t>(size);
    tarvolin::setStreamHooks(openInput, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
    tarvolin::Module* module = tarvolin::createModule("!", nullptr);
    if (!module) return 0;
    tarvolin::resetPlayback(module);
    for (int tick = 0; tick < 3000; ++tick)
        module->tickHandler(module);
    tarvolin::destroyModule(module);
    return 0;
}
