// "Sunset Drive": synthwave in A minor on four Amiga-period channels. A gated-reverb snare and
// big toms that fall in pitch, an octave bass, lush chord pads in long chorused samples, and a
// saw lead that slides and fades into its long notes.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song song27() {
    SongDescription d = describe(27, {"Sunset Drive", "A minor", "synthwave",
                                      "intro ×2, verse ×2, pre-chorus, chorus, breakdown, build, "
                                      "chorus, solo ×2, verse, chorus ×2, outro ×2"});
    d.key = "A";
    d.mode = Mode::Minor;
    d.style = Style::Synthwave;
    d.seed = 2701;
    d.adjust = [](StyleRules& r) {
        r.sixteenBit = false;
        r.drumRate = 16726;
        r.bassLow = 33;
        // The verse reaches low, the chorus and solo soar.
        r.melody.low = 57;
        r.melody.high = 77;
        // Long lines that leap through the chord and slide.
        r.melody.chordLeaps = 0.9;
        r.melody.leapChance = 0.85;
        r.melody.chromatic = 0.1;
    };
    d.sounds = {
        {Role::Lead, Timbre::Saw, {32, 42, "lead", 8, 0.05}, 140},
        {Role::Bass, Timbre::SynthBass, {128, 48, "bass", 8, 0.1}, 120},
        {Role::Chords, Timbre::ChordPad, {48, 36, "poly", 8, 0.25}, 128, 1.0, 9000},
    };
    d.drums.kick = {150, 45, 0.035, 0.35, 0.3, 1.6};
    d.drums.snare.toneHz = 180;
    d.drums.snare.noiseDecay = 0.18;
    d.drums.snare.snap = 0.7;
    d.drums.gatedSnare = true;
    d.drums.toms = true;
    d.drums.hatDecay = 0.04;
    d.drums.hatMetal = 0.4;
    d.drums.snareVolume = 50;
    d.drums.hatVolume = 28;
    d.drums.crashFrames = 12000;
    d.sections = {
        {"intro", Kind::Intro, "Am F C G Am F G Em", ""},
        {"verse", Kind::Verse, "Am F C G Am F G Em", "A A' A B"},
        {"pre", Kind::PreChorus, "F G Am Am", "C C'"},
        {"chorus", Kind::Chorus, "F G Am Em F G Asus4 Am", "D D' D e"},
        {"breakdown", Kind::Breakdown, "F G Am Em", "=chorus"},
        {"build", Kind::Build, "F G Am E", ""},
        {"solo", Kind::Solo, "Am F C G Am F G Em Dm F G E", "F F' G F'' G' h"},
        {"outro", Kind::Outro, "Am F C G Am F G Am", "=verse"},
    };
    d.form = {"intro", "verse", "pre", "chorus", "breakdown", "build",     "chorus",
              "solo",  "verse", "pre", "chorus", "chorus",    "breakdown", "outro"};
    d.mixGain = 1.6;
    return compose(d);
}

} // namespace songgen
