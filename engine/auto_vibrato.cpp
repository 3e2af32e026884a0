#include "envelopes.h"

#include <algorithm>
#include <cmath>

namespace tarvolin {

namespace {

// The angle step is a little below 2π/256 in single precision: the sine peaks at 63.
std::int32_t sineWave(std::int32_t phase) {
    return static_cast<std::int32_t>(
        std::sin(static_cast<double>(phase) * static_cast<double>(0.024543688f)) * 64.0);
}

// The sine at every phase, computed once at start, so that ticks call no library function.
struct SineTable {
    std::int32_t values[256];
    SineTable() {
        for (std::int32_t phase = 0; phase < 256; ++phase)
            values[phase] = sineWave(phase);
    }
};
const SineTable sineTable;

// Waveform value −64..64 at phase 0..255.
std::int32_t autoVibratoWave(std::uint8_t type, std::int32_t phase) {
    switch (type) {
    case 0: return phase >= 0 && phase < 256 ? sineTable.values[phase] : sineWave(phase);
    case 1: return phase < 128 ? 64 : -64;
    case 2: return (128 - ((phase + 128) % 256)) >> 1;
    case 3: return (128 - ((384 - phase) % 256)) >> 1;
    default: return 0; // types 4..255 name no waveform: no modulation
    }
}

} // namespace

void applyAutoVibrato(Channel& channel, const Instrument& instrument) {
    std::int32_t delta = autoVibratoWave(instrument.autoVibratoType, channel.autoVibratoPos) *
                         instrument.autoVibratoDepth;
    // The sweep counter is read before it counts: a sweeping vibrato starts from nothing.
    if (instrument.autoVibratoSweep != 0)
        delta = delta * channel.autoVibratoTicks / instrument.autoVibratoSweep;
    channel.periodDelta += delta >> 6;
    channel.autoVibratoTicks =
        std::min<std::int32_t>(channel.autoVibratoTicks + 1, instrument.autoVibratoSweep);
    channel.autoVibratoPos += instrument.autoVibratoRate;
    if (channel.autoVibratoPos > 255) channel.autoVibratoPos -= 256;
    channel.updateFlags |= FlagFrequency;
}

} // namespace tarvolin
