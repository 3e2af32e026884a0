#include "composer/style.h"

namespace songgen {

// Bossa nova: a rim clave over a soft kick and a shaker, bongos answering; the bass on root and
// fifth, anticipating the next chord's root; nylon chords strummed a tick apart on the guitar's
// rhythm; a tune that dwells on a note and slips by semitones, its echo panned away.
StyleRules bossaRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.drumChannels = 4;
    r.groove = Groove::Bossa;
    r.bassFigure = "R.....5.5.....N.";
    r.bassLow = 28;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9..6..9...6.....";
    r.strumTicks = 1;
    r.chordVolume = 40;
    r.padLow = 52;
    r.padHigh = 64;
    r.chordLow = 52;
    r.chordHigh = 67;
    MelodySpec& m = r.melody;
    m.chromatic = 0.8;
    m.repeatChance = 0.5;
    m.low = 57;
    m.high = 79;
    m.density = 0.4;
    m.syncopation = 0.6;
    m.leapChance = 0.12;
    r.levels = {44, 40, 54, 64, 64};
    r.echoPanning = 70;
    r.echoFrom = 3;
    return r;
}

} // namespace songgen
