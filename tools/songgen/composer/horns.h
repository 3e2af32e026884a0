#pragma once
// How a horn plays a line: falls off its long notes, and a second horn doubling it.
#include "parts.h"

namespace songgen {

// A fall: the last rows of a phrase's last note (one of at least `minRows` with a rest of at
// least `minRest` after it) bend down (fine portamento) and fade (fine volume down), where free.
void falls(Writer& w, int channel, const Line& line, int minRows, int minRest);

// The line `interval` semitones up (0: in unison, 12: an octave) on `channel`, phrased as it is,
// its note volumes times `gain`; each note of at least `minRows` is tuned `finetune` sharp (E5x) so
// the two horns shimmer.
void doubling(Writer& w, int channel, int instrument, const Line& line, int interval, double gain,
              int finetune, int minRows);

} // namespace songgen
