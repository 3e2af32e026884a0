#include "modulators.h"

#include <cmath>

namespace tarvolin {

namespace {

// The angle step is a little below π/32: the peak at ±16 is 255, never 256.
std::int32_t sineMagnitude(std::int8_t phase) {
    return static_cast<std::int32_t>(
        std::fabs(std::sin(static_cast<double>(phase) * 2.0 * 0.049087375)) * 256.0);
}

// The magnitude at every phase, computed once at start, so that ticks call no library function.
struct SineTable {
    std::int32_t values[256];
    SineTable() {
        for (std::int32_t phase = -128; phase < 128; ++phase)
            values[phase & 0xFF] = sineMagnitude(static_cast<std::int8_t>(phase));
    }
};
const SineTable sineTable;

} // namespace

std::int32_t oscillatorMagnitude(Waveform waveform, std::int8_t phase) {
    switch (waveform) {
    case Waveform::Sine: return sineTable.values[static_cast<std::uint8_t>(phase)];
    case Waveform::Ramp: return phase >= 0 ? 8 * phase : 255 - ((8 * phase) & 0xFF);
    case Waveform::Square: return 255;
    }
    return 0;
}

void advancePhase(std::int8_t& phase, std::uint8_t speed) {
    phase = static_cast<std::int8_t>(phase + speed);
    if (phase > 31) phase = static_cast<std::int8_t>(phase - 64);
}

} // namespace tarvolin
