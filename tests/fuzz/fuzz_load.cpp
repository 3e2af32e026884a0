// Arbitrary bytes through the memory-stream path into the loader, then freed again.
#include "memory_stream.h"
#include "module.h"
#include "stream.h"

#include <cstddef>
#include <cstdint>

namespace {
const std::uint8_t* input = nullptr;
std::int32_t inputSize = 0;

// Ignores the name: whatever the loader opens becomes a memory stream over the input stored just
// before the load, so each run reads only its own bytes.
void* openInput(const char*) {
    return tarvolin::memoryStreamCreate(input, inputSize);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Inputs longer than a signed 32-bit length are skipped, since the cast below could not hold
    // their size.
    if (size > 0x7FFFFFFF) return 0;
    input = data;
    inputSize = static_cast<std::int32_t>(size);
    tarvolin::setStreamHooks(openInput, tarvolin::memoryStreamClose, tarvolin::memoryStreamRead,
                             tarvolin::memoryStreamSeek, tarvolin::memoryStreamTell);
    tarvolin::destroyModule(tarvolin::createModule("!", nullptr));
    return 0;
}
