/*
 * Sizes, fills and attaches the repeated copy of a short forward loop; passes is the smallest
 * whole count reaching repeatedLoopReach, at least 2, and 0 leaves the sample untouched.
 */
#include "repeated_loop.h"

namespace tarvolin {

namespace {
constexpr std::uint32_t zeroedFramesAfter = 8;
}

std::uint32_t repeatedLoopPasses(const Sample& sample) {
    if (!sample.data || sample.loopKind != LoopForward || sample.loopLength == 0 ||
        sample.loopLength > longestRepeatedLoop)
        return 0;
    // Rounds up: a 100-frame loop gives (4096 + 99) / 100 = 41 passes, 4100 frames.
    const std::uint32_t passes = (repeatedLoopReach + sample.loopLength - 1) / sample.loopLength;
    return passes < 2 ? 2 : passes;
}

std::uint32_t repeatedLoopBufferFrames(const Sample& sample) {
    const std::uint32_t passes = repeatedLoopPasses(sample);
    return passes == 0 ? 0 : passes * sample.loopLength + 1 + zeroedFramesAfter;
}

void attachRepeatedLoop(Sample& sample, std::int16_t* buffer) {
    const std::uint32_t passes = repeatedLoopPasses(sample);
    if (passes == 0 || !buffer) return;
    const std::int16_t* loop = sample.data + sample.loopStart;
    const std::uint32_t frames = passes * sample.loopLength;
    // The last index, frames, wraps to loop[0] and writes the guard frame.
    for (std::uint32_t i = 0; i <= frames; ++i)
        buffer[i] = loop[i % sample.loopLength];
    sample.repeated = buffer;
    sample.repeatedPasses = passes;
}

} // namespace tarvolin
