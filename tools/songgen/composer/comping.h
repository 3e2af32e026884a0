#pragma once
// Comping: voiced chords struck on a figure chosen afresh every bar, as a pianist comps.
#include "parts.h"
#include "rng.h"

#include <string>
#include <vector>

namespace songgen {

// Strikes the part's chords on one of `figures` (one bar each, as drumBars reads it) per bar;
// a chord change that no hit of its figure meets is struck where it falls. Returns the last
// voicing (to lead on from).
std::vector<int> comping(Writer& w, const Harmony& h, const Grid& g, const ChordPart& part,
                         const std::vector<std::string>& figures, Rng& rng,
                         std::vector<int> previous = {});

} // namespace songgen
