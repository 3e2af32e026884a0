#pragma once
// Whole chords in single samples (a stab, a choir or string pad): one instrument for minor
// chords, one for major, struck on one channel as the harmony changes or on the style's comp
// rhythm. Four-channel songs comp this way.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// Adds the minor and major chord instruments of a Timbre::Stab or Timbre::ChoirChords sound.
ChordSamples addChordSamples(Song& song, const Target& t, const Sound& sound, Rng& rng);

} // namespace songgen
