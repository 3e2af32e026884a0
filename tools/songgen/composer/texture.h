#pragma once
// Sounds that are not notes: a vinyl record's crackle looped under the music, and a reversed
// cymbal that swells into the next section.
#include "composer/description.h"

namespace songgen {

// Surface noise with pops, `look.frames` long (2000 when 0), looped with a crossfade.
xmw::Instrument vinylCrackle(const Target& t, const ToneLook& look, Rng& rng);
// A noise sweep that rises to its end, `look.frames` long (2000 when 0).
xmw::Instrument reverseCymbal(const Target& t, const ToneLook& look, Rng& rng);

} // namespace songgen
