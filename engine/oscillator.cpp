#include "modulators.h"

#include <cmath>

namespace tarvolin {

std::int32_t oscillatorMagnitude(Waveform waveform, std::int8_t phase) {
    switch (waveform) {
    case Waveform::Sine:
        // The angle step is a little below π/32: the peak at ±16 is 255, never 256.
        return static_cast<std::int32_t>(
            std::fabs(std::sin(static_cast<double>(phase) * 2.0 * 0.049087375)) * 256.0);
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
