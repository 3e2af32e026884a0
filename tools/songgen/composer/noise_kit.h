#pragma once
// The smallest kit that still has a backbeat: a kick and a looped noise in one instrument. The
// kick sounds from C-4; the noise from D-4 plays the snare near its first note, toms and a short
// crash a little higher and the hats an octave up, cut one tick in; the instrument's volume
// envelope shapes them all. The noise is elastic: it loops over as many frames as the bytes
// allow. A noise riser climbs out of the intro and the breakdowns on the same noise.
#include "composer/description.h"
#include "composer/sounds.h"
#include "parts.h"

namespace songgen {

KitInstruments addNoiseKit(Song& song, const Target& t, const DrumSounds& d, std::uint64_t seed);

// The hats on a channel (the noise at the hat's pitch) cut one tick in.
void cutNoiseHats(Writer& w, int channel, int instrument, int hatPitch);

// The noise climbing two octaves from `pitch` (struck on every row, sliding up between) over
// the pattern's last `bars` bars, louder as it goes.
void noiseRiser(Writer& w, int channel, int instrument, int pitch, const Grid& g, int bars);

} // namespace songgen
