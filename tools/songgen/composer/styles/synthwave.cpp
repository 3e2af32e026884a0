#include "composer/style.h"

namespace songgen {

// Synthwave: a straight backbeat, octave eighths in the bass, pads held under a singing saw.
StyleRules synthwaveRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.groove = Groove::Backbeat;
    r.bass = {BassStyle::Whole, BassStyle::Pulse8, BassStyle::Octave8, BassStyle::Octave8,
              BassStyle::Octave8};
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.....6...6.....";
    r.chordLow = 53;
    r.chordHigh = 70;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.3;
    m.chromatic = 0.1;
    m.octavePops = 0.2;
    m.low = 62;
    m.high = 79;
    m.density = 0.5;
    m.syncopation = 0.45;
    m.leapChance = 0.3;
    return r;
}

} // namespace songgen
