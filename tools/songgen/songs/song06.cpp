// "Pixel Parade": a bright game-style march of chip leads over a big band, in D major on
// sixteen channels, rising to E major for the last chorus. A pulse lead with its echo, square
// arpeggios echoed from the other side, a tuba bass and its octave, a square brass section on
// the afterbeats and in fanfares, a wide saw pad in a long sample, bells, and laser zaps that
// dive with portamento; the bridge repeats its first bar with a pattern loop.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song06() {
    SongDescription d = describe(
        6, {"Pixel Parade", "D major, last chorus in E major", "chip-pop march",
            "intro, verse, pre-chorus, chorus, verse, pre-chorus, chorus, bridge, breakdown, key "
            "change, chorus"});
    d.key = "D";
    d.style = Style::March;
    d.seed = 601;
    d.sounds = {
        {.role = Role::Lead,
         .timbre = Timbre::Pulse,
         .look = {32, 28, "pulse lead", 8, -1, 0, 0, 64, 0.6},
         .panning = 144,
         .vibratoDepth = 4,
         .vibratoRate = 14},
        {Role::Bass, Timbre::Square, {64, 58, "square bass", 8}, 128},
        {Role::Chords, Timbre::Square, {32, 22, "square arp", 8, -1, 0, 0, 64, 0.8}, 96},
        {.role = Role::Pad,
         .timbre = Timbre::Pad,
         .look = {48, 26, "wide saw", 16, 0.2},
         .panning = 128,
         .elasticFrames = 2400},
        {.role = Role::Counter,
         .timbre = Timbre::Bell,
         .look = {32, 32, "bells", 8, 0.2, 0, 0, 32},
         .panning = 200,
         .decay = 1.2,
         .alsoPlays = {Role::Bells}},
        // A laser zap: a square that dives with portamento down.
        {.role = Role::Band,
         .timbre = Timbre::Square,
         .look = {16, 26, "zap", 8},
         .panning = 60,
         .desk = Desk::Dive},
    };
    d.drums.kick.startHz = 180;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.24;
    d.drums.kick.drive = 1.8;
    d.drums.kick.click = 0.4;
    d.drums.snare.toneHz = 200;
    d.drums.snare.noiseDecay = 0.22;
    d.drums.snare.snap = 0.7;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.5;
    d.drums.kickVolume = 62;
    d.drums.snareVolume = 50;
    d.drums.hatVolume = 26;
    d.drums.crashFrames = 3000;
    d.variants = 3;
    d.sections = {
        {.name = "intro",
         .kind = Kind::Intro,
         .chords = "D A G A D A G A",
         .tune = "",
         .voiceName = "bells"},
        {"verse", Kind::Verse, "D A Bm G D A G A D A Bm G Em A D D", "A A' A B A A' C c"},
        {"pre", Kind::PreChorus, "G A F#m Bm G A Em A", "D D' E e"},
        {"chorus", Kind::Chorus, "G A D Bm G A D D G A F#m Bm Em A D D", "F F' F G F F' H h"},
        // The bridge: the square takes the tune, its first bar played twice (a pattern loop).
        {.name = "bridge",
         .kind = Kind::Bridge,
         .chords = "Bm G D A Bm G Em A",
         .tune = "I I' J j",
         .tagBars = 1,
         .tagTimes = 1,
         .voiceName = "square arp"},
        // Bells ring the hook slowed down; the chords climb to B, the way into E.
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = "Bm G D A G A B B",
         .tune = "=chorus",
         .voiceName = "bells"},
        // The last chorus a tone up.
        {.name = "chorusE",
         .kind = Kind::Chorus,
         .chords = "A B E C#m A B E E A B G#m C#m F#m B E E",
         .tune = "^chorus",
         .key = "E"},
    };
    d.form = {"intro",  "verse",  "pre",    "chorus",    "verse",  "pre",
              "chorus", "bridge", "bridge", "breakdown", "chorusE"};
    d.mixGain = 0.453;
    return compose(d);
}

} // namespace songgen
