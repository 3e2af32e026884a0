#include "composer/style.h"

namespace songgen {

// Shuffle blues: a triplet shuffle, a walking upright ringing into its notes, e-piano comping
// on the shuffle with an organ held under it (its rotating speaker turning in the intro), and a
// harp that worries its notes, bends its blue thirds and scoops into leaps.
StyleRules bluesRules() {
    StyleRules r;
    r.grid = {6, 4};
    r.sixteenBit = false;
    r.drumRate = 8363;
    r.groove = Groove::Shuffle;
    r.bass = {BassStyle::Walking, BassStyle::Walking, BassStyle::Walking, BassStyle::Walking,
              BassStyle::Walking};
    r.bassLow = 33;
    r.bassRings = true;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9....6......";
    r.chordVolume = 34;
    r.chordLow = 55;
    r.chordHigh = 70;
    r.padLow = 57;
    r.padHigh = 69;
    r.padTremolo = 0xA2;
    r.echo = false;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.35;
    m.chromatic = 0.5;
    m.low = 59;
    m.high = 79;
    m.density = 0.45;
    m.syncopation = 0.5;
    m.restChance = 0.25;
    m.leapChance = 0.1;
    r.levels = {46, 44, 54, 64, 64};
    r.bends = true;
    r.columnSlides = true;
    r.plainCounter = true;
    return r;
}

} // namespace songgen
