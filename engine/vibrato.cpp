#include "modulators.h"

namespace tarvolin {

void applyVibrato(Channel& channel) {
    // Waveforms 2 and 3 are both square.
    static constexpr Waveform shapes[4] = {Waveform::Sine, Waveform::Ramp, Waveform::Square,
                                           Waveform::Square};
    const std::int32_t magnitude =
        oscillatorMagnitude(shapes[channel.waveControl & 0x03], channel.vibratoPos);
    // Whole multiples of 4: a shallow vibrato rounds down to no vibrato at all.
    const std::int32_t depth = ((channel.vibratoDepth * magnitude) >> 5) & ~3;
    channel.periodDelta = channel.vibratoPos >= 0 ? -depth : depth;
    channel.updateFlags |= FlagFrequency;
}

void advanceVibrato(Channel& channel) {
    advancePhase(channel.vibratoPos, channel.vibratoSpeed);
}

} // namespace tarvolin
