#pragma once
// The arpeggiator: broken chords on a channel of their own, sixteenths climbing through the
// chord in the busy sections, eighths in the quiet ones.
#include "harmony.h"
#include "parts.h"
#include "pattern.h"

namespace songgen {

void arpeggio(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int energy,
              int chordLow);

} // namespace songgen
