#pragma once
// The clamped volume and panning steps that the effects and the volume column share.
#include "channel.h"

#include <algorithm>
#include <cstdint>

namespace tarvolin {

// A volume above 64 (effect C stores up to 255) comes down to 64 on the first step up.
inline void raiseVolume(Channel& channel, std::int32_t amount) {
    channel.volume = std::min(channel.volume + amount, 64);
}

inline void lowerVolume(Channel& channel, std::int32_t amount) {
    channel.volume = std::max(channel.volume - amount, 0);
}

// The volume column slides panning without a clamp: the voice update bounds what reaches the
// voice. Beyond ±PanningLimit the voice is wholly on one side anyway; the bound only keeps a
// slide that runs for days from overflowing.
inline constexpr std::int32_t PanningLimit = 1 << 20;

inline void slidePanningUnclamped(Channel& channel, std::int32_t amount) {
    channel.panning = std::clamp(channel.panning + amount, -PanningLimit, PanningLimit);
}

} // namespace tarvolin
