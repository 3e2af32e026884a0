#include "composer/style.h"

namespace songgen {

// Chip-pop: four-on-the-grid backbeat on one noise channel, chords as tracker arpeggio, tunes
// that leap through the chord and pop up an octave, leads trilled with a square vibrato.
StyleRules chipPopRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::Whole, BassStyle::RootFifth, BassStyle::RootFifth, BassStyle::Octave8,
              BassStyle::Octave8};
    r.comp = Comp::Arpeggio;
    r.chordLow = 55;
    MelodySpec& m = r.melody;
    m.chordLeaps = 0.8;
    m.repeatChance = 0.25;
    m.octavePops = 0.6;
    m.low = 64;
    m.high = 81;
    m.density = 0.55;
    m.leapChance = 0.9;
    r.trills = true;
    return r;
}

} // namespace songgen
