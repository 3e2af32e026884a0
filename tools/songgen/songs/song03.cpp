// "Neon Runner": fast electro-synthwave in C minor on twelve channels: an octave bass, chords
// chopped short into a rhythm, an arpeggiator, a gliding saw lead with its echo off to the left,
// and a breakdown at half speed that snaps back for the drop after a held beat.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song song03() {
    SongDescription d = describe(3, {"Neon Runner", "C minor", "electro synthwave",
                                     "intro, verse ×2, pre-chorus, chorus ×2, verse, half-speed "
                                     "breakdown, drop, chorus, outro"});
    d.key = "C";
    d.mode = Mode::Minor;
    d.style = Style::Synthwave;
    d.seed = 301;
    d.adjust = [](StyleRules& r) {
        // Speed 3: eight rows a beat; small 8-bit samples leave the bytes to the patterns.
        r.grid = {8, 4};
        r.sixteenBit = false;
        r.drumRate = 11025;
        r.bassLow = 24;
        r.melody.low = 60;
        r.melody.high = 79;
    };
    d.sounds = {
        {Role::Lead, Timbre::Saw, {24, 36, "lead", 8, 0.03, 0, 1200}, 144},
        {Role::Bass, Timbre::SynthBass, {128, 40, "bass", 8, 0.05}, 128},
        {Role::Chords, Timbre::Pad, {24, 30, "poly", 8, 0.01}, 112},
        {Role::Arp, Timbre::Pluck, {24, 28, "arp", 8, 0.05}, 84, 0.3},
    };
    d.drums.kick = {170, 48, 0.035, 0.2, 0.3, 2.0};
    d.drums.snare = {190, 0.12, 0.2, 3500, 0.75};
    d.drums.hatDecay = 0.025;
    d.drums.hatMetal = 0.5;
    d.drums.kickVolume = 48;
    d.drums.snareVolume = 50;
    d.drums.hatVolume = 24;
    d.drums.crashFrames = 2000;
    d.sections = {
        {"intro", Kind::Intro, "Cm Ab Eb Bb Cm Ab Fm G", ""},
        {"verse", Kind::Verse, "Cm Ab Eb Bb Cm Ab Fm G", "A A' A B"},
        {"pre", Kind::PreChorus, "Fm Ab Bb G", "C C'"},
        {"chorus", Kind::Chorus, "Ab Bb Cm Cm Ab Bb Gm Cm", "D D' D e"},
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = "Ab Eb Bb Cm",
         .tune = "=verse",
         .halfSpeed = true},
        {.name = "drop",
         .kind = Kind::Chorus,
         .chords = "Ab Bb Cm Cm Ab Bb G G",
         .tune = "D' D D' f",
         .held = 2},
        {"outro", Kind::Outro, "Cm Ab Eb Bb Cm Ab Fm Cm", "=chorus"},
    };
    d.form = {"intro",  "verse",     "pre",  "chorus", "verse",  "pre",
              "chorus", "breakdown", "drop", "pre",    "chorus", "outro"};
    d.patternBudget = 14;
    d.mixGain = 0.887;
    return compose(d);
}

} // namespace songgen
