#pragma once
// A breathy reed: a saxophone's odd-leaning partials with a slow, late vibrato.
#include "presets.h"

namespace songgen {

xmw::Instrument reed(const Target& t, const ToneLook& look, Rng& rng);

} // namespace songgen
