/*
 * Slides a channel's period toward its portamento target by four times the speed per call and
 * flags the frequency.
 */
#include "modulators.h"

namespace tarvolin {

void stepTonePortamento(Channel& channel) {
    const std::int32_t step = 4 * channel.portaSpeed;
    // Tone portamento never overshoots its target.
    if (channel.period < channel.portaTarget) {
        channel.period += step;
        // Speed 3 steps 12, so 400 aiming at 410 stops at 410.
        if (channel.period > channel.portaTarget) channel.period = channel.portaTarget;
    } else if (channel.period > channel.portaTarget) {
        channel.period -= step;
        if (channel.period < channel.portaTarget) channel.period = channel.portaTarget;
    }
    channel.updateFlags |= FlagFrequency;
}

} // namespace tarvolin
