#pragma once
// Follows a playback from inside the sequencer's tick: counts the frames rendered, tells where
// the requested number of passes through the song ends, and records which order, pattern and
// row each segment of the output ring starts with, so that what is heard can be shown. It wraps
// the module's tick handler and changes nothing the ticks do.
#include "module.h"

#include <atomic>
#include <cstdint>

namespace tool {

struct SongPosition {
    std::int32_t order;
    std::int32_t pattern;
    std::int32_t row;
};

// Wraps the module's tick handler; call before the output starts. passes 0: no end is watched.
void attachSongClock(tarvolin::Module* module, std::int32_t passes);

// The frame at which the last requested pass ended, or −1 while it has not (yet) ended. Safe to
// read from any thread.
std::int64_t songClockEnd();

// Where the song was at the last tick rendered into ring segment `segment`.
SongPosition songClockPosition(std::int32_t segment);

} // namespace tool
