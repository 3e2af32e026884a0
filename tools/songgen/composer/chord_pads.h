#pragma once
// Whole chords in one sample each (minor, major, suspended fourth): a pad that plays its
// chords on one channel, for songs of few channels.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// Adds the three chord samples of the sound (elastic when the sound is) and returns them.
ChordSamples addChordPads(Song& song, const Target& t, const Sound& sound, std::uint64_t seed);

} // namespace songgen
