#pragma once
// The rhythm section's short strokes: a muted guitar's sixteenth-note chops and a horn
// section's off-beat stabs, each note cut short so the groove breathes between them.
#include "parts.h"

namespace songgen {

// Muted-guitar chops on the chord's root, on the sixteenths of a one-bar rhythm (as drumBars
// reads it), each cut two ticks in; the off-beat strokes softer.
void guitarChops(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low,
                 const std::string& rhythm);

// Horn stabs: voiced chords on the off-beats of a one-bar rhythm, each pushed up a little by a
// fine volume step as it speaks and cut short four ticks in.
void stabs(Writer& w, const std::vector<int>& channels, int instrument, const Harmony& h,
           const Grid& g, int low, int high, const std::string& rhythm);

} // namespace songgen
