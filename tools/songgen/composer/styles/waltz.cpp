#include "composer/style.h"

namespace songgen {

// Fairground waltz: 3/4 in eight-bar strains, oom on beat one (root, then the fifth), pah-pah
// on two and three; a music box whose tune leaps a sixth and steps back, slips chromatically
// into the beat, its held notes trembling as they fade.
StyleRules waltzRules() {
    StyleRules r;
    r.grid = {2, 3};
    r.barsPerPattern = 8;
    r.sixteenBit = false;
    r.drumRate = 8363;
    r.groove = Groove::Waltz;
    r.bass = {BassStyle::Waltz, BassStyle::Waltz, BassStyle::Waltz, BassStyle::Waltz,
              BassStyle::Waltz};
    r.bassLow = 34;
    r.comp = Comp::OomPah;
    r.chordLow = 55;
    MelodySpec& m = r.melody;
    m.chordLeaps = 0.3;
    m.wideLeaps = 0.9;
    m.chromatic = 0.45;
    m.sung = false;
    m.low = 60;
    m.high = 84;
    m.density = 0.5;
    m.syncopation = 0.1;
    m.legato = 1.0;
    m.leapChance = 0.8;
    r.leadRelease = Release::Ring;
    r.fadingVibrato = true;
    r.levels = {50, 40, 58, 64, 64};
    return r;
}

} // namespace songgen
