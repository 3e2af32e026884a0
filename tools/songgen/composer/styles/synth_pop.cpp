#include "composer/style.h"

namespace songgen {

// Synth-pop: a bright backbeat, a syncopated bass that goes to octave eighths in the choruses,
// chords held on soft saws, a lead that sings (vibrato on its long notes, glides into leaps) and
// a build that swells on a retriggered snare.
StyleRules synthPopRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::Whole, BassStyle::Half, BassStyle::Pulse8, BassStyle::Octave8,
              BassStyle::Octave8};
    r.comp = Comp::Held;
    r.chordLow = 55;
    r.chordHigh = 72;
    r.compVolume = 11;
    r.padCeiling = 10;
    MelodySpec& m = r.melody;
    // Hooks that leap through the chord and answer a leap by a step.
    m.chordLeaps = 0.6;
    m.repeatChance = 0.12;
    m.chromatic = 0.0;
    m.octavePops = 0.1;
    m.low = 62;
    m.high = 79;
    m.density = 0.55;
    m.syncopation = 0.35;
    m.leapChance = 0.7;
    r.leadVibrato = 0x34;
    r.swellingRetrig = true;
    // The lead glides through its legato steps; its echo answers from the right.
    r.legatoGlide = 0x10;
    r.echoPanning = 192;
    r.bassRings = true;
    r.bareBreakdowns = true;
    return r;
}

} // namespace songgen
