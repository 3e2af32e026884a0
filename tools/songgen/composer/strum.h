#pragma once
// Plucked strings: a strummed guitar chord in one sample, a mandolin's paired strings, and the
// strumming of chord samples on a comp rhythm.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// A chord strummed across six strings from a low root, held in one unlooped sample of
// `look.frames` frames (7000 when 0); `decay` sets how long the strings ring.
xmw::Instrument strummedChord(const Target& t, const ToneLook& look, ChordKind kind, double decay,
                              Rng& rng);
// A mandolin: a plucked string doubled a few cents apart, as its paired strings are.
xmw::Instrument mandolin(const Target& t, const ToneLook& look, double decay, Rng& rng);

// A palm-muted guitar: root and fifth plucked together, short and dry (`decay` seconds).
xmw::Instrument mutedGuitar(const Target& t, const ToneLook& look, double decay, Rng& rng);

// Chord samples struck on a one-bar rhythm (as drumBars reads it): a hit on the beat is a
// down-strum; one between beats is an up-strum, started later in the sample (sample offset),
// so it comes in softer and brighter.
void strumChords(Writer& w, int channel, const ChordSamples& set, const Harmony& h, const Grid& g,
                 int low, const std::string& rhythm, int volume);

} // namespace songgen
