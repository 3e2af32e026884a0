// "Afterglow": warm synth-pop in E major on fourteen channels. Two short intro patterns play
// once; the song then loops from its third order. Chord stabs over a pulsing bass, a bell
// arpeggio, an electric piano answering the lead, and a lead that glides between its notes
// (tone portamento easing off with a volume slide) with its echo off to the right.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song song16() {
    SongDescription d = describe(
        16,
        {"Afterglow", "E major", "synth-pop",
         "intro ×2 (once), verse, pre-chorus, chorus, verse, bridge, build, chorus, turnaround"});
    d.key = "E";
    d.style = Style::SynthPop;
    d.seed = 1601;
    d.adjust = [](StyleRules& r) {
        // Speed 3: eight rows a beat; 8-bit samples leave the bytes to fourteen channels.
        r.grid = {8, 4};
        r.sixteenBit = false;
        r.drumRate = 11025;
        r.bassLow = 28;
        r.melody.low = 59;
        r.melody.high = 79;
    };
    d.sounds = {
        {Role::Lead, Timbre::Saw, {24, 36, "lead", 8, 0.03}, 144},
        {Role::Bass, Timbre::SynthBass, {128, 64, "bass", 8, 0.08}, 128},
        {Role::Chords, Timbre::Pad, {24, 30, "poly", 8, 0.15}, 128},
        {Role::Arp, Timbre::EPiano, {24, 34, "bell", 8, 0.04}, 84, 1.5},
        {Role::Counter, Timbre::EPiano, {32, 30, "e-piano", 8, 0.02}, 100, 2.5},
    };
    d.drums.kick = {150, 48, 0.035, 0.16, 0.3, 1.6};
    d.drums.snare.noiseDecay = 0.14;
    d.drums.snare.snap = 0.7;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.4;
    d.drums.kickVolume = 62;
    d.drums.snareVolume = 48;
    d.drums.hatVolume = 26;
    d.drums.toms = true;
    d.drums.tomHz = 110;
    d.drums.tomDecay = 0.12;
    d.drums.crashFrames = 1500;
    d.sections = {
        {"intro", Kind::Intro, "E B", ""},
        {"intro2", Kind::Intro, "C#m A", ""},
        {"verse", Kind::Verse, "E B C#m A", "A A' A B"},
        {"pre", Kind::PreChorus, "F#m G#m A B", "C C' C c"},
        {"chorus", Kind::Chorus, "A B G#m C#m", "D D' D d"},
        {"bridge", Kind::Bridge, "C#m A E B", "E E' E e"},
        {"build", Kind::Build, "A B", ""},
        {"turnaround", Kind::Outro, "B E", "=chorus"},
    };
    d.form = {"intro", "intro2", "verse", "pre",    "chorus",
              "verse", "bridge", "build", "chorus", "turnaround"};
    d.mixGain = 0.889;
    return compose(d);
}

} // namespace songgen
