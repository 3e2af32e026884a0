#pragma once
// How comped chords are played: chopped short.
#include "pattern.h"

#include <vector>

namespace songgen {

// Chopped chords: every stab on these channels cut `ticks` ticks into the row after it (ECx).
void chop(Writer& w, const std::vector<int>& channels, int ticks);

} // namespace songgen
