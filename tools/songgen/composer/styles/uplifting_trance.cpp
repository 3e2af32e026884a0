#include "composer/style.h"

namespace songgen {

// Uplifting trance: four on the floor, an off-beat bass cut short, a supersaw built from
// channels (every chord voice and the lead on three channels, nudged apart), a stereo echo on
// the lead, a hook that hammers its notes, leaps through its chords and pops an octave; the
// breakdown gates the saws in sixteenths.
StyleRules upliftingTranceRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.barsPerPattern = 8;
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::FourFloor;
    r.bass = {BassStyle::Whole, BassStyle::Offbeat8, BassStyle::Offbeat8, BassStyle::Offbeat8,
              BassStyle::Offbeat8};
    r.bassLow = 27;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.....6...6.....";
    r.chordLow = 60;
    r.chordHigh = 75;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.75;
    m.chordLeaps = 0.8;
    m.octavePops = 0.7;
    m.chromatic = 0.05;
    m.low = 60;
    m.high = 79;
    m.density = 0.45;
    m.legato = 1.0;
    m.leapChance = 0.8;
    r.unison = 3;
    r.stereoEcho = true;
    r.bassCut = true;
    r.quietChordVolume = 18;
    r.chordVolume = 16;
    r.padVolume = 10;
    r.gateBreakdowns = true;
    r.movingGhosts = true;
    r.levels = {50, 36, 54, 60, 64};
    return r;
}

} // namespace songgen
