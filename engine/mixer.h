#pragma once
// The mixer: resamples every sounding voice by linear interpolation at its 32.32 step, applies its
// left and right volumes with 128-frame ramps whenever a target changes, and follows the sample's
// forward or ping-pong loop, or ends the voice at the end of an unlooped sample.
#include <cstdint>

namespace tarvolin {

// Adds `frames` stereo frames (left then right, 16-bit scale) of voices 0..63 into `out`.
// Nothing happens for frames ≤ 0.
void mixVoices(float* out, std::int32_t frames);

} // namespace tarvolin
