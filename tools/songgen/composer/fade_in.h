#pragma once
// A section that fades in from near silence by global volume slides, heard once at the start:
// the song loops past it.
#include "pattern.h"

namespace songgen {

// Writes the fade over part `part` of `parts` pattern-long parts on `channel`'s effect column
// (`speed`: ticks a row) and returns the level the part must start at (the energy plan sets it
// on its first row): the first part starts low and every part slides up through its length.
int fadeIn(Writer& w, int channel, int part, int parts, int speed);

} // namespace songgen
