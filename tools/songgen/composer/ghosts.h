#pragma once
// Ghost notes that move from pattern to pattern: a soft backbeat hit on an off-beat sixteenth in
// every other bar, at a place picked by the pattern's number, so a groove that keeps one bar for
// minutes (house, techno) still never quite repeats itself.
#include "groove.h"

namespace songgen {

void movingGhosts(Writer& w, const Grid& g, int channel, const Hit& hit, int pattern);

} // namespace songgen
