#pragma once
// A voice that talks in a break: bleeps on the chord's tones, each warbling up and down.
#include "parts.h"

namespace songgen {

// Two bleeps a bar on `channel`, each on a chord tone near the middle of [low, high], sliding
// up and down by portamento (1xx, 2xx) through its length and let go by a key-off. `variant`
// turns the bleeps' contour so a second break says something else.
void talk(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int low,
          int high, int variant);

} // namespace songgen
