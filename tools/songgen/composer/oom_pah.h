#pragma once
// The waltz's pah-pah: the chord struck short on the bar's second and third beats.
#include "parts.h"

namespace songgen {

// On beats two and three of every bar: the chord's root near `low`, its third and fifth as a
// tracker arpeggio, cut short a row later. The first pah swings the channel left or right by
// turns (the volume column's panning); the second is softer.
void oomPah(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low);

} // namespace songgen
