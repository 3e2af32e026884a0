#include "composer/style.h"

namespace songgen {

// Trip-hop: slow and heavy on a fine grid (eight rows a beat, two bars a pattern), a broken
// beat with room in it, a sub bass on root and fifth, dark keys struck once a bar, a pad that
// breathes between changes, and a languid lead that dwells on its notes, its echo panned away.
StyleRules tripHopRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.barsPerPattern = 2;
    r.drumRate = 11025;
    r.groove = Groove::TripHop;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::RootFifth, BassStyle::RootFifth,
              BassStyle::RootFifth};
    r.bassLow = 28;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.......";
    r.compVolume = 40;
    r.chordLow = 52;
    r.chordHigh = 67;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.65; // it dwells on its notes
    m.chromatic = 0.6;     // and slides into them by semitones
    m.low = 57;
    m.high = 79;
    m.density = 0.3;
    m.restChance = 0.3;
    m.legato = 1.0;
    m.leapChance = 0.05;
    r.levels = {40, 34, 48, 64, 64};
    r.padBreathes = true;
    r.echoPanning = 60;
    return r;
}

} // namespace songgen
