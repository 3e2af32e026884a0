#pragma once
// The instruments a description names, synthesised for the song's target.
#include "composer/description.h"

namespace songgen {

// The instrument of one pitched sound.
xmw::Instrument instrumentFor(const Target& t, const Sound& sound, Rng& rng);

struct KitInstruments {
    int kick = 0, snare = 0, hat = 0, crash = 0;
    int perc = 0;
    int open = 0; // one-instrument kits: the kit again, its drums on these pitches
    int kickPitch = 48, snarePitch = 48, hatPitch = 48, openPitch = 44;
    int hand = 0; // a hand drum, where the kit has one
    int tom = 0;  // toms of their own
    int tambourine = 0, clap = 0;
};
// Adds the kick, snare, hat and (elastic, as long as the bytes allow) crash to the song.
KitInstruments addDrums(Song& song, const Target& t, const DrumSounds& drums, std::uint64_t seed);

} // namespace songgen
