#include "composer/style.h"

namespace songgen {

// Electro-techno: four on the floor, an acid bass sliding through its phrase, minor and major
// chord stabs cut short on the off-beats, a hook that hammers its notes and pops up an octave;
// builds retrigger the stabs under a riser.
StyleRules technoRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::FourFloor;
    r.bass = {BassStyle::Pulse8, BassStyle::Pulse8, BassStyle::Pulse8, BassStyle::Pulse8,
              BassStyle::Pulse8};
    r.bassLow = 28;
    r.comp = Comp::ChordHits;
    r.compRhythm = "..9...9...9...9.";
    r.chordLow = 52;
    r.chordHigh = 70;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.65;
    m.chromatic = 0.05;
    m.octavePops = 0.6;
    m.low = 57;
    m.high = 79;
    m.density = 0.4;
    m.leapChance = 0.15;
    m.chordLeaps = 0.8;
    r.acidBass = true;
    r.chordCut = 3;
    r.buildRetrigger = true;
    r.movingGhosts = true;
    r.levels = {44, 36, 54, 60, 64};
    return r;
}

} // namespace songgen
