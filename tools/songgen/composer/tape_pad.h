#pragma once
// A pad of whole chords in single samples (minor seventh, major seventh, major) whose loops run
// forth and back between two turning points of the wave, wobbling in pitch like old tape: one
// channel holds the chords under everything.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// Adds the pad's minor-seventh, major-seventh and major chord instruments, in that order.
ChordSamples addTapePads(Song& song, const Target& t, const Sound& sound, Rng& rng);

// The tape's wobble between the notes of a channel: extra-fine portamento up a little, then
// down as much, every half bar.
void tapeWobble(Writer& w, int channel, const Grid& g);

} // namespace songgen
