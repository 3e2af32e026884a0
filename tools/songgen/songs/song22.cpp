// "Morning Commute": sunny funk-pop in A major on fourteen channels (the bank holds it twice).
// Choppy muted guitar cut short on every stroke, slap bass, a brass section whose stabs are
// nudged up with fine volume steps, strings and an electric piano under a pulse lead.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song22() {
    SongDescription d =
        describe(22, {"Morning Commute", "A major", "funk-pop",
                      "intro, verse, chorus, bridge, verse, chorus, final chorus, outro"});
    d.key = "A";
    d.style = Style::Funk;
    d.seed = 2201;
    d.sounds = {
        {Role::Lead, Timbre::PulseLead, {24, 36, "lead", 8, 0.0, 0, 0}, 110, 0.3},
        {Role::Bass, Timbre::Finger, {128, 58, "slap bass", 8, 0.12}, 128, 0.8},
        {Role::Chords, Timbre::EPiano, {32, 32, "e-piano", 8, 0.05}, 160, 2.0},
        {Role::Counter, Timbre::EPiano, {32, 32, "e-piano 2", 8, 0.03}, 176, 1.5},
        {Role::Pad, Timbre::Strings, {32, 24, "strings", 8}, 96},
        {Role::GuitarChops, Timbre::Muted, {0, 36, "muted guitar", 8}, 84, 0.6, 1500},
        {Role::Stabs, Timbre::Brass, {24, 36, "brass", 8, 0.06}, 150, 1.0},
    };
    d.drums.kick.startHz = 150;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.16;
    d.drums.kick.drive = 1.6;
    d.drums.snare.toneHz = 200;
    d.drums.snare.noiseDecay = 0.12;
    d.drums.snare.snap = 0.7;
    d.drums.kickVolume = 62;
    d.drums.snareVolume = 50;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.4;
    d.drums.hatVolume = 28;
    d.drums.crashFrames = 2000;
    d.sections = {
        {"intro", Kind::Intro, "Amaj7 F#m7 Bm7 E7", ""},
        {"verse", Kind::Verse, "Amaj7 F#m7 Bm7 E7 Amaj7 F#m7 Bm7 E7", "A A' A b"},
        {"chorus", Kind::Chorus, "D E C#m F#m D E A A", "C C' C c"},
        {"bridge", Kind::Bridge, "Bm7 E7 C#m7 F#m7 Bm7 E7 Dmaj7 E7", "D D' E e"},
        {"outro", Kind::Outro, "Amaj7 F#m7 Bm7 E7", "=verse"},
    };
    d.form = {"intro", "verse", "chorus", "bridge", "verse", "chorus", "chorus", "outro"};
    d.mixGain = 0.724;
    return compose(d);
}

} // namespace songgen
