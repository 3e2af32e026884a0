#include "composer/style.h"

namespace songgen {

// Jazz-funk: a broken beat, a sixteenth-note finger bass, seventh chords from electric-piano
// samples on one channel, changing their figure every bar, and a line phrased as a horn player
// would: approached from a semitone away into the beat, long notes pushed off the beat in
// repeated stabs.
StyleRules jazzFunkRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.barsPerPattern = 8;
    r.amiga = true;
    r.sixteenBit = false;
    r.drumRate = 16726;
    r.groove = Groove::Breakbeat;
    r.bass = {BassStyle::Funk16, BassStyle::Funk16, BassStyle::Funk16, BassStyle::Funk16,
              BassStyle::Funk16};
    r.bassLow = 29;
    r.comp = Comp::Rhythm;
    r.compFigures = {"9.....6.........", "9.....6...6.....", "9.......", "..7...6.....7...",
                     "9.........6..6.."};
    r.chordLow = 53;
    r.chordVolume = 34;
    r.quietChordVolume = 38;
    MelodySpec& m = r.melody;
    m.chromatic = 1.0;
    m.repeatChance = 0.5;
    m.chordLeaps = 0.3;
    m.low = 62;
    m.high = 79;
    m.density = 0.6;
    m.syncopation = 0.7;
    m.leapChance = 0.2;
    // Horns fall off the long notes that end their phrases.
    r.falls = true;
    r.approachNotes = 0.5;
    r.pushedRepeats = 0.5;
    r.levels = {46, 38, 56, 64, 64};
    return r;
}

} // namespace songgen
