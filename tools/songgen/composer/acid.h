#pragma once
// An acid bass line: a sixteen-step phrase over the chord roots with accents and slides (tone
// portamento into the next note), its filter sweep entered later (sample offset) on unaccented
// notes, darker in quiet sections and opening up at the peak.
#include "parts.h"

namespace songgen {

struct AcidStep {
    bool on = false;
    int interval = 0; // above the root
    bool slide = false;
    bool accent = false;
};
// Two bars of steps, one a row.
std::vector<AcidStep> acidPhrase(Rng& rng);

void acidLine(Writer& w, int channel, int instrument, const Harmony& h, int low,
              const std::vector<AcidStep>& phrase, int energy);

} // namespace songgen
