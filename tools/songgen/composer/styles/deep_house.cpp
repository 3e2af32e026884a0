#include "composer/style.h"

namespace songgen {

// Deep house: four on the floor with swung, choked hats, an off-beat bass, minor-ninth chords
// struck off the beat and drifting across the stereo field, a hook that repeats its notes.
StyleRules deepHouseRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::FourFloor;
    r.bass = {BassStyle::Whole, BassStyle::Offbeat8, BassStyle::Offbeat8, BassStyle::Offbeat8,
              BassStyle::Syncopated};
    r.bassLow = 29;
    r.comp = Comp::Rhythm;
    r.compRhythm = "...9.....6..9...";
    r.chordLow = 53;
    r.chordHigh = 70;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.75;
    m.octavePops = 0.5;
    m.chromatic = 0.2;
    m.low = 60;
    m.high = 79;
    m.density = 0.3;
    m.syncopation = 0.6;
    m.leapChance = 0.15;
    r.swingTicks = 1;
    r.panDrift = true;
    r.movingGhosts = true;
    r.echo = false;
    r.levels = {44, 36, 54, 60, 64};
    return r;
}

} // namespace songgen
