// "Rain on the Window": lo-fi hip hop in F minor. Tremolo e-piano chords strummed a little late,
// a tape-wobbling chord pad (its two ping-pong samples in instruments 7 and 8), a breathy
// flute, dusty drums swung with note delays, and vinyl crackle in the quiet parts.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song01() {
    SongDescription d = describe(1, {"Rain on the Window", "F minor", "lo-fi hip hop",
                                     "intro, A, A', B, B', breakdown, A', outro"});
    d.key = "F";
    d.mode = Mode::Minor;
    d.style = Style::LoFi;
    d.seed = 101;
    // Kick, snare and hat are instruments 1 to 3, so the pad's chords land on 7, 8 and 9.
    d.sounds = {
        {Role::Lead, Timbre::Flute, {24, 44, "flute", 8, 0.03}, 104},
        {Role::Bass, Timbre::Finger, {128, 54, "bass", 8, 0.15}, 128, 1.4},
        {.role = Role::Chords,
         .timbre = Timbre::EPiano,
         .look = {32, 40, "e-piano", 8, 0.07, 0, 0, 24},
         .panning = 128,
         .decay = 2.5,
         .tremolo = 0x42},
        {Role::Pad, Timbre::TapePad, {32, 30, "pad", 8}, 150},
        {Role::Texture, Timbre::Vinyl, {0, 20, "vinyl", 8}, 128, 1.0, 2000},
    };
    d.drums.kick.startHz = 120;
    d.drums.kick.endHz = 48;
    d.drums.kick.decay = 0.2;
    d.drums.kick.click = 0.1;
    d.drums.kick.drive = 1.2;
    d.drums.snare.toneHz = 210;
    d.drums.snare.noiseDecay = 0.18;
    d.drums.snare.noiseHz = 2400;
    d.drums.snare.snap = 0.6;
    d.drums.snareVolume = 48;
    d.drums.hatDecay = 0.04;
    d.drums.hatMetal = 0.3;
    d.drums.hatVolume = 32;
    d.sections = {
        {"intro", Kind::Intro, "Fm9 Dbmaj7 Bbm7 C7", ""},
        {"A", Kind::Verse, "Fm9 Dbmaj7 Bbm7 C7", "A A' B c"},
        {"B", Kind::Chorus, "Dbmaj7 Cm7 Bbm7 Ebm7,Ab7 Dbmaj7 Cm7 Bbm7 C7", "B B' A c"},
        {"breakdown", Kind::Breakdown, "Dbmaj7 Cm7 Bbm7 C7", ""},
        {"outro", Kind::Outro, "Fm9 Dbmaj7 Bbm7 C7", "=A"},
    };
    d.form = {"intro", "A", "A", "B", "breakdown", "A", "outro"};
    d.mixGain = 1.333;
    return compose(d);
}

} // namespace songgen
