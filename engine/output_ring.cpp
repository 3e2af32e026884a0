/*
 * Renders one segment of the ring: it zeroes that segment's slice of the float mix buffer, mixes
 * the voices in runs that stop at each tick, converts the slice to 16-bit at the same place in the
 * ring, and then moves renderIndex on. The countdown to the next tick is kept in the module
 * between calls.
 */
#include "mixer.h"
#include "module.h"
#include "output.h"

#include <algorithm>
#include <cstddef>

namespace tarvolin {

void renderSegment() {
    const std::int32_t k = output.renderIndex;
    Module* module = output.playingModule;
    const std::size_t first = static_cast<std::size_t>(k) * segmentFrames;
    float* slice = output.mixBuffer + 2 * first;
    std::fill(slice, slice + 2 * segmentFrames, 0.0f);
    // Ticks carry across segments. For example, with samplesPerTick 882 and 100 frames left over,
    // it mixes 100 frames, runs a tick, mixes 784 more to reach 884, and stores 98.
    std::int32_t remaining = module->samplesToNextTick;
    std::int32_t done = 0;
    while (done < segmentFrames) {
        if (remaining <= 0) {
            // A tick runs before the first frame that belongs to it, and it may change the tempo.
            if (module->tickHandler) module->tickHandler(module);
            // At least one frame per tick, so a tempo of zero or less cannot stall the loop.
            remaining = std::max(module->samplesPerTick, std::int32_t{1});
        }
        const std::int32_t n = std::min(remaining, segmentFrames - done);
        mixVoices(slice + 2 * done, n);
        done += n;
        remaining -= n;
    }
    module->samplesToNextTick = remaining;
    convertToPcm16(output.ring + 2 * first, slice, segmentFrames);
    if (segmentRendered) segmentRendered(k);
    // After segment 99 it wraps to 0.
    output.renderIndex = k + 1 == segmentCount ? 0 : k + 1;
}

} // namespace tarvolin
