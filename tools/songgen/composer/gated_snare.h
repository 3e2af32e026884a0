#pragma once
// A snare in a big room, the room cut off sharply: the gated sound of the eighties.
#include "drum_sounds.h"
#include "rng.h"
#include "synth.h"

namespace songgen {

Wave gatedSnareWave(double rate, const SnareSpec& snare, Rng& rng);

} // namespace songgen
