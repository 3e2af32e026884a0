#pragma once
// A tag: the opening bars of a pattern played again and again before the song's last chord.
#include "parts.h"

namespace songgen {

// Loops rows [0, bars × bar) `times` more times (pattern loop E60 … E6x, on the last channel
// with both cells free), and lets the final chord on `chordChannels` die away beat by beat (fine
// volume down) after the loop.
void tag(Writer& w, const Grid& g, int bars, int times, const std::vector<int>& chordChannels);

} // namespace songgen
