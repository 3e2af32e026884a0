#pragma once
// A section's own chord colour: the strings in one section, the choir in the next, strummed
// guitars in the choruses, each a set of whole chords in one sample each, on one channel.
#include "parts.h"

#include <string>

namespace songgen {

// The set's chords over the harmony: held through each change where `rhythm` is empty, else
// struck on it (one bar, as drumBars reads it). Strummed guitars strike up-strums between the
// beats later in their sample, and play in a guitar's range; held chords breathe softer in quiet
// sections (energy 0 and 1).
void chordVoice(Writer& w, int channel, const ChordSamples& set, bool strummed, const Harmony& h,
                const Grid& g, int low, const std::string& rhythm, int energy);

} // namespace songgen
