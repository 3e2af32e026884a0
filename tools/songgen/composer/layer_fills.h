#pragma once
// Layer fills: in a layered build or outro, the bars where the kick plays alone would repeat
// themselves for minutes. Each pattern moves them a little: a ghost kick that skips ahead of a
// beat, an open hat hinting at the layer to come, a tom fill rolling into the next pattern.
#include "groove.h"

namespace songgen {

// Varies the pattern's kick-only bars (the drum channel holding nothing but `kick`) by the
// pattern's place `part` in its section; other patterns are left alone.
void layerFills(Writer& w, const Grid& g, int drums, int hats, const Hit& kick, const Hit& open,
                const Hit& tomHigh, const Hit& tomLow, int part);

} // namespace songgen
