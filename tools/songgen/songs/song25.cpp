// "First Light": bright synth-pop in C major, the bank's default song. Four instruments only: a
// drum kit on one instrument, a synth bass, a soft saw that plays both the chords and the tune,
// and a pluck that arpeggiates.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song song25() {
    SongDescription d = describe(25, {"First Light", "C major", "synth-pop",
                                      "intro, verse ×2, chorus, breakdown, chorus, turnaround"});
    d.key = "C";
    d.style = Style::SynthPop;
    d.seed = 2501;
    d.adjust = [](StyleRules& r) {
        r.sixteenBit = false;
        r.drumRate = 11025;
        r.bassLow = 26;
        r.melody.low = 60;
        r.melody.high = 81;
    };
    d.sounds = {
        {.role = Role::Lead,
         .timbre = Timbre::Pad,
         .look = {64, 36, "soft saw", 16, 0.06},
         .alsoChords = true},
        {Role::Bass, Timbre::SynthBass, {128, 64, "bass", 8, 0.1}, 128},
        {Role::Arp, Timbre::Pluck, {40, 44, "pluck", 8, 0.12}, 84, 0.9, 1400},
    };
    d.drums.kick.decay = 0.22;
    d.drums.kick.endHz = 45;
    d.drums.snare.noiseDecay = 0.16;
    d.drums.snare.toneDecay = 0.1;
    d.drums.hatDecay = 0.04;
    d.drums.hatMetal = 0.5;
    d.drums.oneInstrument = true;
    d.sections = {
        {"intro", Kind::Intro, "Fmaj7 G Em Am", ""},
        {"verse", Kind::Verse, "C G Am F", "A A' A b"},
        {"chorus", Kind::Chorus, "F G C Am", "C C' C d"},
        {"breakdown", Kind::Build, "Am F C G", "=chorus"},
        {"turnaround", Kind::Outro, "F G Em G", "=verse"},
    };
    d.form = {"intro", "verse", "verse", "chorus", "chorus", "breakdown", "chorus", "turnaround"};
    d.mixGain = 0.952;
    return compose(d);
}

} // namespace songgen
