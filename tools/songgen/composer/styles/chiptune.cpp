#include "composer/style.h"

namespace songgen {

// Chiptune: four-channel game music in short two-bar patterns strung along a long order list.
// A backbeat on one noise channel, an octave-jumping bass, chords as tracker arpeggio, tunes
// that leap through the chord with a chromatic touch, flicked up an octave by an arpeggio.
StyleRules chiptuneRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.barsPerPattern = 2;
    r.sixteenBit = false;
    r.drumRate = 8363;
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::RootFifth, BassStyle::RootFifth, BassStyle::Octave8, BassStyle::Octave8,
              BassStyle::Octave8};
    r.bassLow = 36;
    r.comp = Comp::Arpeggio;
    r.chordLow = 60;
    MelodySpec& m = r.melody;
    m.chordLeaps = 0.5;
    m.repeatChance = 0.45;
    m.octavePops = 0.6;
    m.chromatic = 0.5;
    m.low = 60;
    m.high = 86;
    m.density = 0.55;
    m.leapChance = 0.4;
    r.trills = true;
    r.flicks = true;
    r.grooveLift = 1;
    r.leadRelease = Release::Cut; // crisp: every note cut on its last row
    r.levels = {50, 46, 58, 64, 64};
    return r;
}

} // namespace songgen
