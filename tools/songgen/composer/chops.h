#pragma once
// A chopped sound (a sung "ah", a sampled phrase): short hits on the chord's root, each started
// somewhere else in the sample (sample offset), so one long sample plays as a riff of syllables;
// in quiet sections it is let ring, one long note every two bars.
#include "parts.h"

namespace songgen {

void chops(Writer& w, int channel, int instrument, const Harmony& h, const Grid& g, int energy,
           int variant);

} // namespace songgen
