// "Harbour Lights": jazz-funk in B-flat major on four Amiga-period channels. Electric-piano
// chords live in single samples (major seventh, minor seventh, dominant seventh) and change
// their figure every bar; a vibraphone with its motor running (tremolo) plays A, solos over the
// bridge and remembers A in the breakdown and the outro; a soft brass sings B; both phrase as
// jazz-funk horns do, leaning into the beat from a semitone away and pushing long notes off the
// beat, over a sixteenth-note finger bass and a broken beat with a ride.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song18() {
    SongDescription d = describe(18, {"Harbour Lights", "B-flat major", "jazz-funk",
                                      "intro, A, B, bridge, breakdown, A', B, outro"});
    d.key = "Bb";
    d.style = Style::JazzFunk;
    d.seed = 1801;
    d.sounds = {
        // Two players a few cents apart, beating slowly in a long loop.
        {Role::Lead, Timbre::Brass, {24, 42, "soft brass", 8, 0.1}, 170, 2.0},
        {.role = Role::Solo,
         .timbre = Timbre::Bell,
         .look = {32, 44, "vibraphone", 8, 0.15},
         .panning = 176,
         .decay = 2.8,
         .tremolo = 0x64},
        {Role::Chords, Timbre::ChordKeys, {64, 40, "keys", 8}, 80, 2.2},
        {Role::Bass, Timbre::Finger, {200, 56, "finger bass", 8, 0.18}, 128, 1.0},
    };
    d.drums.kick.startHz = 150;
    d.drums.kick.endHz = 52;
    d.drums.kick.decay = 0.22;
    d.drums.kick.click = 0.25;
    d.drums.snare.toneHz = 190;
    d.drums.snare.noiseDecay = 0.2;
    d.drums.snare.snap = 0.65;
    d.drums.hatDecay = 0.035;
    d.drums.hatMetal = 0.4;
    d.drums.snareVolume = 50;
    d.drums.hatVolume = 30;
    // A ride as long as the bytes allow: dark, with a bell.
    d.drums.crashFrames = 4000;
    d.drums.crashBrightness = 0.3;
    d.drums.crashBell = 0.8;
    d.drums.crashVolume = 34;
    d.drums.crashPanning = 150;
    const std::string a = "Bbmaj7 Gm7 Cm7 F7 Dm7 Gm7 Cm7 F7";
    d.sections = {
        {"intro", Kind::Intro, a, ""},
        {.name = "A",
         .kind = Kind::Verse,
         .chords = a,
         .tune = "A A' A c",
         .voiceName = "vibraphone"},
        {"B", Kind::Chorus, "Ebmaj7 Dm7 Cm7 F7 Ebmaj7 Dm7 Gm7 C7,F7", "B B' C c"},
        {.name = "bridge",
         .kind = Kind::Solo,
         .chords = "Gm7 C7 Fmaj7 Fmaj7 Ebmaj7 Ebmaj7 Cm7 F7",
         .tune = "D D' E E'",
         .density = 0.75},
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = a,
         .tune = "=A",
         .voiceName = "vibraphone"},
        {.name = "outro",
         .kind = Kind::Outro,
         .chords = a,
         .tune = "=A",
         .voiceName = "vibraphone"},
    };
    d.form = {"intro", "A", "B", "bridge", "breakdown", "A", "B", "outro"};
    d.mixGain = 1.32;
    return compose(d);
}

} // namespace songgen
