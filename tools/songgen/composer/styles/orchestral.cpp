#include "composer/style.h"

namespace songgen {

// Cinematic orchestral: half-time drums under held string chords, a contrabass in whole and
// half notes, a sung solo line that leaps through the chord and now and then wide, echoed from
// the other side; and an orchestra on the channels left over: string divisi (tremolo in the
// development and the coda), cellos, horns doubling the tune, timpani, a pulsing ostinato,
// piano, harp glissandi, celesta with its echo, a sub bass, a glass pad, and the choir on the
// rest, breathing between the chords.
StyleRules orchestralRules() {
    StyleRules r;
    r.grid = {8, 4};
    r.sixteenBit = false;
    r.drumRate = 16726;
    r.groove = Groove::HalfTime;
    r.chorusGroove = static_cast<int>(Groove::Backbeat);
    r.drumChannels = 2;
    r.bass = {BassStyle::Whole, BassStyle::Whole, BassStyle::Half, BassStyle::Half,
              BassStyle::Half};
    r.bassLow = 26;
    r.comp = Comp::Held;
    r.chordLow = 50;
    r.chordHigh = 69;
    r.quietChordVolume = 18;
    r.chordVolume = 28;
    MelodySpec& m = r.melody;
    m.chromatic = 0.3;
    m.chordLeaps = 0.5;
    m.wideLeaps = 0.9;
    m.repeatChance = 0.15;
    m.syncopation = 0.1;
    m.low = 57;
    m.high = 79;
    m.density = 0.35;
    m.legato = 1.0;
    m.leapChance = 0.6;
    r.echoPanning = 60;
    r.leadVibrato = 0x34;
    r.padBreathes = true;
    r.padVolume = 26;
    r.levels = {40, 36, 52, 60, 64};
    r.band = {Desk::Divisi, Desk::Cellos, Desk::Horns,   Desk::Timpani, Desk::Ostinato,
              Desk::Piano,  Desk::Harp,   Desk::Celesta, Desk::Sub,     Desk::Glass};
    return r;
}

} // namespace songgen
