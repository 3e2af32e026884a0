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
    r.compRhythm = "6.....4...4.....";
    r.chordLow = 53;
    r.chordHigh = 70;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.05; // long held notes that glide, not a hammered hook
    m.chromatic = 0.3;
    m.octavePops = 0.2;
    m.low = 62;
    m.high = 79;
    m.density = 0.5;
    m.syncopation = 0.45;
    m.leapChance = 0.3;
    // Comped stabs cut short, the lead's echo answering from the left, a lead that sings.
    r.compCut = 1;
    r.compVolume = 40;
    r.padCeiling = 16;
    r.echoPanning = 64;
    r.leadVibrato = 0x34;
    r.bassRings = true;
    r.bareBreakdowns = true;
    // Intros, breakdowns and outros well below the choruses: the sections rise and fall.
    r.levels = {36, 32, 50, 64, 64};
    // Big toms that fall through the fills; long notes fade with their vibrato going on.
    r.tomPortaDown = 0x08;
    r.vibratoFades = true;
    return r;
}

} // namespace songgen
