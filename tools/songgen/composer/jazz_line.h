#pragma once
// Jazz-funk phrasing of a tune: notes on the beat approached from a semitone away, and long
// notes pushed off the beat in repeated stabs, as a horn or a vibraphone player phrases a
// written line.
#include "parts.h"
#include "rng.h"

namespace songgen {

// With chance `approaches`, a note on the beat that the tune reaches by a step of two semitones
// or more is approached from a semitone below (or above, coming down) on the row before it,
// taken from the note before; with chance `pushes`, a note of a beat or more is struck again
// every dotted eighth while a hit fits (three hits at most), the last hit held. No approach
// rises above `high`.
Line jazzLine(const Line& tune, const Grid& g, double approaches, double pushes, int high,
              Rng& rng);

} // namespace songgen
