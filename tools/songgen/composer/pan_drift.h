#pragma once
// Chords that drift across the stereo field: a panning slide between their hits, one way in one
// bar and back in the next.
#include "parts.h"

namespace songgen {

void panDrift(Writer& w, int channel, const Grid& g);

} // namespace songgen
