#pragma once
// A breakbeat: one bar of drums in a single sample, looped, cut up and re-ordered by starting it
// at other steps (sample offset), as jungle and drum and bass chop their breaks.
#include "composer/description.h"
#include "parts.h"

namespace songgen {

// The break as an instrument: sixteen steps of 512 frames, at the rate that makes a step last
// one row at the song's speed, so step k starts at sample offset 2·k.
int addBreak(Song& song, const Target& t, const DrumSounds& drums, int speed, std::uint64_t seed);

// The break over `bars` bars, one trigger a beat. Energy picks the chops: 0 a thin half-time
// loop, 1..2 the bar as played with a re-ordered bar now and then, 3 and up chopped, a new order
// every bar; `variant` moves which bars are re-ordered from one pattern to the next.
void breakChops(Writer& w, int channel, int instrument, const Grid& g, int bars, int energy,
                int variant, int volume = 48);

} // namespace songgen
