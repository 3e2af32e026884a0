// "Late Night Café": a medium swing in F major on ten channels. The head is a thirty-two-bar
// AABA tune on a breathy tenor that falls off its phrase ends, a second horn doubling it in
// unison (a hair sharp) through the bridge and the head out; a sixteen-bar vibraphone solo; a tag
// that turns the last turnaround round three times before the final chord. The upright walks,
// in two through the intro and the tag; brushes and ride keep time with ghost notes of their
// own; the piano comps a new figure every bar and a soft vibraphone rings the guide tones.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song13() {
    SongDescription d = describe(13, {"Late Night Café", "F major", "medium swing jazz",
                                      "intro, head AABA, vibraphone solo, last A, tag"});
    d.key = "F";
    d.style = Style::Swing;
    d.seed = 1301;
    d.sounds = {
        {Role::Lead, Timbre::Reed, {64, 40, "tenor", 8}, 150},
        {Role::Counter, Timbre::Reed, {64, 40, "trumpet", 8}, 110},
        {.role = Role::Chords,
         .timbre = Timbre::Piano,
         .look = {48, 34, "piano", 8, 0.06},
         .panning = 90,
         .decay = 2.0,
         .pitch = 57},
        {Role::Bass, Timbre::Finger, {160, 58, "upright bass", 8, 0.15}, 128, 1.0},
        {.role = Role::Solo,
         .timbre = Timbre::Bell,
         .look = {32, 38, "vibraphone", 8, 0.12},
         .panning = 190,
         .decay = 2.6,
         .tremolo = 0x53},
    };
    // Brushes: a soft kick, a brushed snare, the hi-hat foot and a dark ride with a bell.
    d.drums.kick.startHz = 90;
    d.drums.kick.endHz = 48;
    d.drums.kick.decay = 0.11;
    d.drums.kick.click = 0.05;
    d.drums.kick.drive = 1.0;
    d.drums.snare.toneHz = 220;
    d.drums.snare.noiseDecay = 0.15;
    d.drums.snare.noiseHz = 1800;
    d.drums.snare.snap = 0.9;
    d.drums.hatDecay = 0.04;
    d.drums.hatMetal = 0.6;
    d.drums.kickVolume = 44;
    d.drums.snareVolume = 34;
    d.drums.hatVolume = 26;
    d.drums.crashFrames = 2500;
    d.drums.crashBrightness = 0.35;
    d.drums.crashBell = 0.9;
    d.drums.crashVolume = 30;
    d.drums.crashPanning = 176;
    const std::string a = "Fmaj7 D7 Gm7 C7 Am7 D7 Gm7 C7";
    d.sections = {
        {"intro", Kind::Intro, "Gm7 C7 Fmaj7 C7", ""},
        {"A", Kind::Verse, a, "A A' A B"},
        {.name = "B",
         .kind = Kind::Bridge,
         .chords = "Cm7 F7 Bbmaj7 Bbm6 Am7 D7 Gm7 C7",
         .tune = "C C' C c",
         .doubled = true},
        {.name = "solo",
         .kind = Kind::Solo,
         .chords = a + " " + a,
         .tune = "D D' E e F F' G g D D' H h F F' E c",
         .low = 60,
         .high = 79,
         .density = 0.75,
         .touch = 30},
        {.name = "out",
         .kind = Kind::Outro,
         .chords = "Fmaj7 D7 Gm7 C7 Am7,D7 Gm7,C7 Fmaj7 Fmaj7",
         .tune = "A A' A c",
         .doubled = true,
         .tagBars = 2,
         .tagTimes = 2},
    };
    d.form = {"intro", "A", "A", "B", "A", "solo", "out"};
    d.mixGain = 1.11;
    return compose(d);
}

} // namespace songgen
