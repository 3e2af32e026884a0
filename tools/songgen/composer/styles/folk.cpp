#include "composer/style.h"

namespace songgen {

// Acoustic folk-pop: a strummed guitar carries the groove (down-strums on the beat, softer
// up-strums between), a light backbeat with a shaker, the bass walking root and fifth, and a
// plain tune that stays in the key, repeats its notes as a singer does and leaps through the
// chord now and then.
StyleRules folkRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 16726;
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::RootFifth, BassStyle::Syncopated,
              BassStyle::Syncopated};
    r.bassLow = 26;
    r.comp = Comp::Strum;
    r.compRhythm = "9.6.9.6.9.6.9.6.";
    r.compRhythms = {"9.....6.9.6.....", "9.......9.......", "9.....6.9.6...6.", "", ""};
    r.chordLow = 38;
    r.chordHigh = 62;
    // The tunes lean on the key's pentatonic scale (its fourth and seventh only as chord
    // tones): a folk singer's steps and gapped thirds, few leaps beyond them.
    r.tuneSteps = {0, 2, 4, 7, 9};
    MelodySpec& m = r.melody;
    m.repeatChance = 0.4;
    m.chromatic = 0.0;
    m.chordLeaps = 0.0;
    m.low = 59;
    m.high = 79;
    m.density = 0.5;
    m.legato = 0.95;
    m.leapChance = 0.08;
    r.levels = {50, 44, 56, 64, 64};
    return r;
}

} // namespace songgen
