#pragma once
// A short forward loop, repeated end to end in a buffer of its own. Playing such a loop, the mixer
// reaches the loop end every few dozen frames; in the repeated copy the passes follow one another,
// so it can mix many passes as one straight run. The copy holds the same frames, so the same bits.
#include "module.h"

#include <cstdint>

namespace tarvolin {

// Loops up to this many frames are repeated, to at least repeatedLoopReach frames.
inline constexpr std::uint32_t longestRepeatedLoop = 1024;
inline constexpr std::uint32_t repeatedLoopReach = 4096;

// Whole loop passes in the copy for this sample, or 0 when its loop is not repeated.
std::uint32_t repeatedLoopPasses(const Sample& sample);

// Frames to allocate for the copy: the passes, a guard frame (the loop's first frame again) and
// zeroed frames after it as after the sample's own data.
std::uint32_t repeatedLoopBufferFrames(const Sample& sample);

// Fills a buffer of repeatedLoopBufferFrames (zeroed) and hands it to the sample.
void attachRepeatedLoop(Sample& sample, std::int16_t* buffer);

} // namespace tarvolin
