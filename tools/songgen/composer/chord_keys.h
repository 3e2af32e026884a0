#pragma once
// Keys whose chords live in single samples (a major seventh, a minor seventh, a dominant
// seventh), comped on one channel as a keyboard player would across a song's sections.
#include "composer/description.h"
#include "parts.h"
#include "rng.h"

#include <string>
#include <vector>

namespace songgen {

// The major-seventh sample of a Timbre::ChordKeys sound (its look and decay).
xmw::Instrument chordKeysInstrument(const Target& t, const Sound& sound, Rng& rng);

// Adds the three chord samples of a Timbre::ChordKeys sound (major seventh, minor seventh,
// dominant seventh) as three instruments; minor chords take the minor seventh, major triads the
// dominant seventh.
ChordSamples addChordKeys(Song& song, const Target& t, const Sound& sound, Rng& rng);

// A figure from `figures` (one bar each) per bar, never the same twice running; a chord change
// that no hit meets is struck where it falls. How the section's kind shapes it: an intro holds a
// chord a bar and fades in (fine volume up), a breakdown's stabs are cut short (note cut), an
// outro dies away over its second half (fine volume down).
void chordKeys(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
               int low, const std::vector<std::string>& figures, int volume, Kind kind, Rng& rng);

} // namespace songgen
