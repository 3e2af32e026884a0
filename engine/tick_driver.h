#pragma once
// The sequencer's clock: rows last `speed` ticks (plus any pattern delay), ticks last
// `samplesPerTick` output frames, and the play position runs on through the order table forever.
#include "module.h"

#include <cstdint>

namespace tarvolin {

// Stores bpm and derives samplesPerTick from it (882 frames at 125 BPM).
void setTempo(Module* module, std::int32_t bpm);

// The module's tick handler: a row's first tick reads the row, later ticks run the effects.
void handleTick(Module* module);

// Puts the module at order 0, row 0 with its default speed and tempo, as every playback starts.
void resetPlayState(Module* module);

} // namespace tarvolin
