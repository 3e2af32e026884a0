#pragma once
// A drum break: the band hits the section's first chord and stops; the drums play on alone.
#include "groove.h"

namespace songgen {

// The bass and the chord channel strike the first chord (the chord as a tracker arpeggio of
// root, third and fifth); the drums play a breakbeat under it, its last bar a fill.
void drumBreak(Writer& w, const Grid& g, const Kit& kit, const Harmony& h, int bars, Fill fill,
               int bassChannel, int bass, int bassLow, int chordChannel, int chords, int chordLow);

} // namespace songgen
