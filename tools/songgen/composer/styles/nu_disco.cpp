#include "composer/style.h"

namespace songgen {

// Nu-disco: four on the floor with open hats on the off-beats and sixteenth hats in the
// choruses, an octave bass, string stabs cut short on the one and the and-of-two, a muted
// guitar chopping sixteenths, a sixteenth arpeggio, and a hook that repeats its notes, pushes
// into the beat from a semitone away and pops up an octave.
StyleRules nuDiscoRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.sixteenBit = false;
    r.drumRate = 11025;
    r.groove = Groove::FourFloor;
    r.chorusGroove = static_cast<int>(Groove::Disco);
    r.bass = {BassStyle::Whole, BassStyle::Octave8, BassStyle::Octave8, BassStyle::Octave8,
              BassStyle::Octave8};
    r.bassLow = 25;
    r.bassRings = true;
    r.comp = Comp::Rhythm;
    r.compRhythm = "9.......6.......";
    r.compRhythms = {"", "", "9.......6.......", "9.....6...6.....", "9.....6...6...6."};
    r.compCut = 3; // string stabs, cut short a row and a little after they speak
    r.chordLow = 60;
    r.chordHigh = 75;
    r.compVolume = 30;
    MelodySpec& m = r.melody;
    m.repeatChance = 0.6;
    m.octavePops = 0.9;
    m.chromatic = 0.7;
    m.low = 58;
    m.high = 79;
    m.density = 0.35;
    m.syncopation = 0.5;
    m.leapChance = 0.12;
    r.leadVibrato = 0x34;
    r.legatoGlide = 0x10; // the lead glides through its legato steps
    r.echoPanning = 192;
    r.swellingRetrig = true;
    r.buildRetrigger = true;
    r.padVolume = 22;
    // Breakdowns strip the kit to off-beat hats; soft claps move from pattern to pattern.
    r.bareBreakdowns = true;
    r.movingGhosts = true;
    r.levels = {38, 28, 54, 64, 64};
    return r;
}

} // namespace songgen
