#include "composer/style.h"

namespace songgen {

// Funk-pop: a broken beat in the verses and a disco beat in the choruses, a sixteenth-note bass
// slapped and damped short, muted-guitar chops, keys on the one, horn stabs on the off-beats,
// and a syncopated tune that repeats its notes and leans into them chromatically.
StyleRules funkRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.barsPerPattern = 8;
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::Breakbeat;
    r.chorusGroove = static_cast<int>(Groove::Disco);
    r.bass = {BassStyle::Whole, BassStyle::Funk16, BassStyle::Funk16, BassStyle::Funk16,
              BassStyle::Funk16};
    r.bassLow = 33;
    r.bassCutTicks = 4;
    r.echo = false; // dry and tight
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.......6.......";
    r.compVolume = 34; // the keys sit under the guitar and horns
    r.chordLow = 57;
    r.chordHigh = 72;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.55; // riffs that hammer a note
    m.octavePops = 0.3;
    m.chromatic = 0.5; // pushes into the beat from a semitone away
    m.low = 61;
    m.high = 79;
    m.density = 0.5;
    m.syncopation = 0.6;
    m.leapChance = 0.12;
    r.levels = {50, 44, 56, 64, 64};
    return r;
}

} // namespace songgen
