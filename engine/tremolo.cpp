#include "modulators.h"

namespace tarvolin {

void applyTremolo(Channel& channel) {
    // Waveform 3 is a sine here, unlike the vibrato's square.
    static constexpr Waveform shapes[4] = {Waveform::Sine, Waveform::Ramp, Waveform::Square,
                                           Waveform::Sine};
    const std::int32_t magnitude =
        oscillatorMagnitude(shapes[(channel.waveControl >> 4) & 0x03], channel.tremoloPos);
    const std::int32_t depth = (channel.tremoloDepth * magnitude) >> 6;
    // The offset never takes the volume outside 0..64, and pulls a volume above 64 down to it.
    if (channel.tremoloPos >= 0)
        channel.volumeDelta = channel.volume + depth > 64 ? 64 - channel.volume : depth;
    else
        channel.volumeDelta = channel.volume < depth ? -channel.volume : -depth;
    advancePhase(channel.tremoloPos, channel.tremoloSpeed);
    channel.updateFlags |= FlagVolume;
}

} // namespace tarvolin
