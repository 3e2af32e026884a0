#pragma once
// The band's sections on the channels a big song has left over (the bass doubled an octave up,
// an echo of the chords, a brass section's fanfares, zaps that dive into the peaks), seated by
// the style before the pads take whatever remains.
#include "composer/description.h"
#include "harmony.h"
#include "parts.h"
#include "pattern.h"
#include "rng.h"

#include <vector>

namespace songgen {

// One section of the band: what it plays, on which channels, with which instrument.
struct BandDesk {
    Desk desk = Desk::None;
    std::vector<int> channels;
    int instrument = 0;
    int panning = 128;        // where an echo sits
    std::vector<int> voicing; // the brass section's last chord, to lead on from
};

// What the band reads of the pattern being written.
struct BandCue {
    const Harmony& h;
    const Grid& g;
    int energy = 2;
    Kind kind = Kind::Verse;
    bool intoPeak = false; // the next section is louder: the band leads into it
    bool lastPart = true;  // the section's last pattern
    int part = 0;
    int bassChannel = -1, chordChannel = -1;
    int low = 55, high = 72;    // the chords' range
    const Line* tune = nullptr; // the lead's tune over the pattern (empty: none)
    Scale key{};                // the section's key
    int bassLow = 31;           // the bass line's lowest note
};

// How many channels a desk takes.
int seatsOf(Desk desk);

// Plays every desk over the pattern.
void playBand(Writer& w, const BandCue& cue, std::vector<BandDesk>& desks, Rng& rng);

} // namespace songgen
