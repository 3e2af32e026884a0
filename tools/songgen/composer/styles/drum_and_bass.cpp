#include "composer/style.h"

namespace songgen {

// Liquid drum and bass: a two-step groove over a chopped break, long reese notes in the bass,
// broken chords on keys over a warm pad (no echo), a long-lined, sung lead that soars by wide
// leaps (sixths, octaves), steps back and leans into notes chromatically.
StyleRules drumAndBassRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::DrumAndBass;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::Whole, BassStyle::Half,
              BassStyle::Syncopated};
    r.bassLow = 26;
    r.comp = Comp::Broken;
    r.chordLow = 58;
    r.chordHigh = 74;
    MelodySpec& m = r.melody;
    m.chromatic = 0.35;
    m.low = 60;
    m.high = 79;
    m.density = 0.35;
    m.legato = 1.0;
    m.leapChance = 0.9;
    m.wideLeaps = 0.7;
    m.repeatChance = 0.45;
    m.syncopation = 0.4;
    r.echo = false;
    r.levels = {44, 36, 54, 60, 64};
    return r;
}

} // namespace songgen
