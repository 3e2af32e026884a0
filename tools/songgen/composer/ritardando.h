#pragma once
// A ritardando: the tempo falls over a section's last bar, and comes back where the song starts.
#include "parts.h"

namespace songgen {

// Over the last bar of the pattern, four steps down from `bpm` to about two thirds of it (Fxx).
void ritardando(Writer& w, const Grid& g, int bpm);

// The song's tempo set again on a pattern's first row, so a song that slowed down at its end
// starts again at its own pace when it loops.
void tempoAtStart(Writer& w, int bpm);

// The last channel whose effect column is free on a row, or −1.
int freeEffectChannel(Writer& w, int row);

} // namespace songgen
