#include "composer/style.h"

namespace songgen {

// Progressive electronica: two-bar patterns of thirty-second rows, four on the floor under held
// pad chords, an off-beat bass, an arpeggio that opens up as it goes, a lead of long notes that
// reaches down as well as up and glides between them; breakdowns strip back to off-beat hats
// and stuttering glitches, and a roll of hats leads into every theme.
StyleRules progressiveRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.barsPerPattern = 2;
    r.sixteenBit = false;
    r.drumRate = 16726;
    r.groove = Groove::FourFloor;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::Offbeat8, BassStyle::Offbeat8,
              BassStyle::Offbeat8};
    r.bassLow = 28;
    r.comp = Comp::Held;
    // Pads and the arpeggio sit low and warm, under the lead.
    r.chordLow = 46;
    r.chordHigh = 63;
    MelodySpec& m = r.melody;
    // A minor tune that leans into its notes by a semitone from outside the key and, as trance
    // and techno hooks do, sits on a note for a beat or two.
    m.repeatChance = 0.2;
    m.chromatic = 1.0;
    m.low = 55;
    m.high = 79;
    m.density = 0.28;
    m.legato = 1.0;
    m.leapChance = 0.4;
    m.chordLeaps = 0.8;
    r.leadVibrato = 0x34;
    r.legatoGlide = 0x10;
    r.echoPanning = 200;
    r.bareBreakdowns = true;
    r.glitchBreakdowns = true;
    r.hatRolls = true;
    r.layerFills = true;
    r.movingGhosts = true;
    r.levels = {44, 38, 54, 62, 64};
    return r;
}

} // namespace songgen
