// Arbitrary bytes through the loader, then whatever loads rendered for three seconds exactly as
// the render thread renders it: ticks and their effects, the voice update, the mixer and the
// conversion to 16 bits, segment by segment through the output ring.
#include "memory_stream.h"
#include "module.h"
#include "output.h"
#include "stream.h"

#include <cstddef>
#include <cstdint>

namespace {
const std::uint8_t* input = nullptr;
std::int32_t inputSize = 0;

constexpr std::int32_t renderSeconds = 3;
constexpr std::int32_t segmentsToRender =
    renderSeconds * tarvolin::sampleRate / tarvolin::segmentFrames;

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
    if (tarvolin::startOfflineOutput(module)) {
        for (std::int32_t segment = 0; segment < segmentsToRender; ++segment)
            tarvolin::renderSegment();
        tarvolin::stopOutput(module);
    }
    tarvolin::destroyModule(module);
    return 0;
}
