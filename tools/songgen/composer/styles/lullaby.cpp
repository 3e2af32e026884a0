#include "composer/style.h"

namespace songgen {

// Lullaby: 6/8 rocking on two dotted beats, a music box over tracker-arpeggio chords and a bass
// on the bar's first beat, a soft kick and a shaker; the tune stays in the key and moves mostly
// by step, a struck tone never bent.
StyleRules lullabyRules() {
    StyleRules r;
    r.grid = {3, 2};
    r.barsPerPattern = 2;
    r.sixteenBit = false;
    r.drumRate = 4181;
    r.groove = Groove::SixEight;
    r.bass = {BassStyle::Waltz, BassStyle::Waltz, BassStyle::Waltz, BassStyle::Waltz,
              BassStyle::Waltz};
    r.bassLow = 39;
    r.comp = Comp::Arpeggio;
    r.chordLow = 51;
    MelodySpec& m = r.melody;
    m.chromatic = 0.0;
    m.repeatChance = 0.7; // a lullaby rocks on its notes
    m.chordLeaps = 0.4;
    m.low = 65;
    m.high = 84;
    m.density = 0.45;
    m.restChance = 0.1;
    m.syncopation = 0.1;
    m.legato = 1.0;
    m.leapChance = 0.15;
    m.sung = false;
    r.leadRelease = Release::Ring;
    r.levels = {48, 44, 56, 64, 64};
    return r;
}

} // namespace songgen
