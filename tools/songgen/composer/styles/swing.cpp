#include "composer/style.h"

namespace songgen {

// Medium swing: a beat is a triplet of two-row eighths; ride, brushes and feathered feet; the
// bass in two through quiet sections and walking once the band is in; the piano comps a
// different figure every bar; the tune leans into its notes chromatically, leaps wide now and
// then, and the horn falls off its phrase ends; a second horn doubles it in unison.
StyleRules swingRules() {
    StyleRules r;
    r.grid = {6, 4};
    r.drumRate = 16726;
    r.drumChannels = 3;
    r.swingKit = true;
    r.bass = {BassStyle::Half, BassStyle::Half, BassStyle::Walking, BassStyle::Walking,
              BassStyle::Walking};
    r.bassLow = 29;
    r.bassRings = true;
    r.comp = Comp::Rhythm;
    // Twelve triplet steps a bar: beats on 0, 3, 6, 9; the swung "and" two steps after each.
    r.compRhythm = "9....6......";
    r.compFigures = {"9....6......", "9........6..", "..7.....6...", "...8.....7..",
                     ".....8......", "9.....6.....", "..7........6"};
    r.chordLow = 53;
    r.chordHigh = 67;
    MelodySpec& m = r.melody;
    m.chromatic = 1.0;
    m.wideLeaps = 0.4;
    m.repeatChance = 0.0; // a bop line runs on, it does not sit on a note
    m.low = 46;
    m.high = 70;
    m.density = 0.45;
    m.syncopation = 0.5;
    m.restChance = 0.2;
    m.leapChance = 0.3;
    r.levels = {46, 46, 56, 64, 64};
    r.falls = true;
    r.doublingFinetune = 9;
    r.doublingInterval = 0;
    r.echo = false;
    return r;
}

} // namespace songgen
