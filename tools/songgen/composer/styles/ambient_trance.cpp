#include "composer/style.h"

namespace songgen {

// Ambient trance: four on the floor under sung chords held through each change, an off-beat
// bass, an arpeggio drifting across the field where no tune plays, long notes that leap through
// the chord and wide (a sixth, an octave); breakdowns gate the chords, builds swell them.
StyleRules ambientTranceRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 16726;
    r.groove = Groove::FourFloor;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::Offbeat8, BassStyle::Offbeat8,
              BassStyle::Offbeat8};
    r.bassLow = 30;
    r.comp = Comp::ChordHits;
    r.chordLow = 54;
    r.chordHigh = 72;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.65; // slow chords under a hook that sits on its notes
    m.chromatic = 0.05;
    m.low = 56;
    m.high = 78;
    m.density = 0.35;
    m.legato = 1.0;
    m.leapChance = 0.7;
    m.wideLeaps = 0.5;
    m.chordLeaps = 0.5;
    m.octavePops = 0.15;
    r.gateBreakdowns = true;
    r.swellBuilds = true;
    r.movingGhosts = true;
    r.levels = {50, 36, 54, 60, 64};
    return r;
}

} // namespace songgen
