#pragma once
// A section that fades in from near silence by global volume slides, heard once at the start:
// the song loops past it.
#include "pattern.h"

namespace songgen {

// Writes the fade over part `part` of `parts` pattern-long parts, on `channel`'s effect column:
// the first part starts at a low global volume and every part slides up through its length
// (`speed`: ticks a row).
void fadeIn(Writer& w, int channel, int part, int parts, int speed);

} // namespace songgen
