// "Little Robot": a cheerful chiptune in C major on four channels, in two-bar patterns strung
// along a long order list. Square lead, pulse arpeggios, triangle bass, noise drums, and a robot
// voice that bleeps up and down in its breaks.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song11() {
    SongDescription d = describe(
        11,
        {"Little Robot", "C major", "chiptune",
         "intro, A, B, robot break, A, bridge, fill, B, robot break, A, bridge, B, intro, tag"});
    d.key = "C";
    d.style = Style::Chiptune;
    d.seed = 1104;
    d.sounds = {
        {Role::Lead, Timbre::Square, {16, 30, "square", 8}, 140},
        {Role::Bass, Timbre::Triangle, {32, 48, "triangle", 8}, 128},
        {Role::Chords, Timbre::Pulse, {16, 22, "pulse", 8}, 100},
        {Role::Talker, Timbre::Pulse, {32, 26, "robot", 8}, 180},
    };
    d.drums.kick.startHz = 220;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.06;
    d.drums.kick.click = 0.0;
    d.drums.kick.drive = 2.5;
    d.drums.kickVolume = 60;
    d.drums.chipNoise = true;
    d.drums.snare.noiseDecay = 0.12;
    d.drums.snareVolume = 46;
    d.drums.hatDecay = 0.03;
    d.drums.hatVolume = 26;
    d.drums.kickFrames = 500;
    d.sections = {
        {"intro", Kind::Intro, "C Am F G", ""},
        {"A", Kind::Verse, "C Am F G", "A A' A c"},
        {"B", Kind::Chorus, "F G Em Am", "B B' B c"},
        {.name = "robot", .kind = Kind::Breakdown, .chords = "C C F G", .tune = "", .talk = true},
        {"bridge", Kind::Bridge, "Dm G C Am", "C C' D d"},
        {.name = "fill", .kind = Kind::Build, .chords = "G G", .tune = "", .drumBreak = true},
        {"tag", Kind::Outro, "C", "=A"},
    };
    d.form = {"intro", "intro", "A",      "A",      "B",    "B",     "robot",
              "A",     "A",     "bridge", "bridge", "fill", "B",     "B",
              "robot", "robot", "A",      "bridge", "B",    "intro", "tag"};
    d.jumpHome = true;
    d.mixGain = 0.631;
    return compose(d);
}

} // namespace songgen
