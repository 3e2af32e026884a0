/*
 * Silences the channel from the tremor's on ticks onward, counting through on plus off ticks and
 * wrapping to zero.
 */
#include "modulators.h"

namespace tarvolin {

void applyTremor(Channel& channel) {
    if (channel.tremorCount >= channel.tremorOnTicks) channel.volumeDelta = -channel.volume;
    channel.tremorCount = static_cast<std::uint8_t>(channel.tremorCount + 1);
    if (channel.tremorCount >= channel.tremorOnTicks + channel.tremorOffTicks)
        channel.tremorCount = 0;
    channel.updateFlags |= FlagVolume;
}

} // namespace tarvolin
