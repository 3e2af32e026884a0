#include "composer/style.h"

namespace songgen {

// Chip-pop march: a fine grid (eight rows a beat) under a tuba bass that marches root and
// fifth, octaves in the choruses; chords as tracker arpeggio; tunes that call like a fanfare
// (leaps through the chord, repeated notes on the beat, octave pops); and a band on the
// channels left over: the bass an octave up, the arpeggio's echo, a brass section on the
// afterbeats and in fanfares, zaps diving into the choruses.
StyleRules marchRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.sixteenBit = false;
    r.drumRate = 22050;
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::Whole, BassStyle::RootFifth, BassStyle::RootFifth, BassStyle::Octave8,
              BassStyle::Octave8};
    r.bassLow = 26;
    r.bassCut = true;
    r.comp = Comp::Arpeggio;
    r.chordLow = 55;
    r.chordHigh = 72;
    MelodySpec& m = r.melody;
    m.chordLeaps = 0.85;
    m.repeatChance = 0.55;
    m.octavePops = 0.4;
    m.syncopation = 0.1;
    m.low = 60;
    m.high = 77;
    m.density = 0.5;
    m.leapChance = 0.9;
    m.chromatic = 0.05;
    r.trills = true;
    r.flicks = true;
    r.leadVibrato = 0x34;
    r.echoPanning = 48;
    r.padVolume = 22;
    r.levels = {44, 40, 54, 64, 64};
    r.band = {Desk::BassOctave, Desk::ChordEcho, Desk::Fanfare, Desk::Dive};
    return r;
}

} // namespace songgen
