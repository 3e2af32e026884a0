#pragma once
// A supersaw built from channels: a voice doubled on other channels, each copy nudged a few
// cents sharp or flat by an extra-fine portamento (X1x, X2x) and played a little softer, so the
// copies beat against each other as a detuned ensemble does.
#include "parts.h"

#include <vector>

namespace songgen {

void unison(Writer& w, int from, const std::vector<int>& copies);

// A stereo echo: the lead's echo on a channel panned hard to one side (8xx) and a later one
// panned to the other.
void stereoEcho(Writer& w, int from, int left, int right, int delay);

} // namespace songgen
