#include "composer/style.h"

namespace songgen {

// Lo-fi hip hop: a dusty boom-bap at a lazy pace, its off-beat hats pushed late; a finger bass
// that syncopates once the beat is in; seventh and ninth chords on an electric piano, strummed a
// little late and struck on a loose rhythm; a lone breathy lead that leans into its notes by
// chromatic semitones and rests a lot; no counter voice, its channel left to the pad.
StyleRules loFiRules() {
    StyleRules r;
    r.grid = {4, 4};
    r.drumRate = 11025;
    r.groove = Groove::Breakbeat;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::Syncopated, BassStyle::RootFifth,
              BassStyle::Syncopated};
    r.bassLow = 29;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.....6.........";
    r.compFigures = {"9.....6.........", "9.......6.......", "9.........6.....", "..7.....6.......",
                     "9...........6..."};
    r.strumTicks = 1;
    r.chordLow = 53;
    r.chordHigh = 68;
    r.quietChordVolume = 34;
    MelodySpec& m = r.melody;
    m.chromatic = 0.45;
    m.low = 60;
    m.high = 79;
    m.density = 0.32;
    m.restChance = 0.3;
    m.syncopation = 0.5;
    m.leapChance = 0.12;
    r.levels = {50, 38, 56, 64, 64};
    r.leadVibrato = 0x32; // a breathy vibrato through the long notes
    r.swingTicks = 3;
    r.grooveLift = 1; // eighth hats from the verse up, so the swing is heard
    r.echo = false;
    r.counterVoice = false;
    r.padVolume = 30;
    return r;
}

} // namespace songgen
