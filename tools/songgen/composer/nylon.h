#pragma once
// A nylon-string guitar: one plucked string, soft and round, ringing as long as its sample.
#include "presets.h"

namespace songgen {

// `look.frames` long (2400 when 0), no loop: the string dies with its sample.
xmw::Instrument nylonGuitar(const Target& t, const ToneLook& look, Rng& rng);

} // namespace songgen
