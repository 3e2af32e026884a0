#pragma once
// A jazz kit played with brushes: the ride's swung pattern, the hi-hat foot on two and four, a
// feathered bass drum, and brush ghost notes that fall where they like.
#include "groove.h"
#include "parts.h"
#include "rng.h"

namespace songgen {

struct SwingKit {
    Hit ride, brush, kick, pedal;
    int rideChannel = -1, brushChannel = -1, footChannel = -1;
};

// `bars` bars from row 0 at energy 0..4. The ride varies its figure every two bars, the brushes
// ghost more as the energy rises, a kick drops a "bomb" now and then, and the last bar ends in
// `fill` (a triplet brush fill, or a stop). `first` accents the section's downbeat.
void swingDrums(Writer& w, const Grid& g, const SwingKit& kit, int bars, int energy, Fill fill,
                bool first, Rng& rng);

} // namespace songgen
