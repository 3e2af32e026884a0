#pragma once
// A riser: a noise sweep that climbs through a build (portamento up), taking the bass's channel
// while the bass rests, louder in its second half.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// The riser as an elastic instrument of at least `frames` frames.
int addRiser(Song& song, const Target& t, std::uint32_t frames, std::uint64_t seed);

void riser(Writer& w, int channel, int instrument, const Grid& g);

} // namespace songgen
