#pragma once
// A sound that opens up: a saw whose filter opens over the whole sample, so a note started later
// in it (sample offset) sounds brighter, and an arpeggio that starts its notes further in as the
// pattern goes on.
#include "composer/description.h"
#include "pattern.h"

namespace songgen {

// The filter opens from 1.5 to 16 harmonics over `look.frames` frames (8000 when 0), then the
// loop holds the bright tone, two saws beating slowly; each note is struck and dies away.
xmw::Instrument openingSaw(const Target& t, const ToneLook& look, Rng& rng);

// The notes on `channel` start further into their sample (9xx) the later they come in the
// pattern: the arpeggio brightens over its phrase.
void openUp(Writer& w, int channel);

} // namespace songgen
