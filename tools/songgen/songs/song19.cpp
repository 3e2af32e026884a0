// "Clockwork": electro-techno in E minor on four Amiga-period channels. An acid bass that slides
// between notes (tone portamento) and darkens when it starts later in its filter sweep (sample
// offset); minor and major chord stabs cut short; a ticking cowbell; a break whose stabs
// retrigger under a climbing riser; a pattern-delay stutter.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song19() {
    SongDescription d = describe(19, {"Clockwork", "E minor", "electro-techno",
                                      "intro, groove A, B, clock, break, drop, A, B, stutter, "
                                      "drop, B, clock, outro"});
    d.key = "E";
    d.mode = Mode::Minor;
    d.style = Style::Techno;
    d.seed = 1901;
    d.sounds = {
        {Role::Lead, Timbre::Square, {32, 32, "square lead", 8, -1, 0, 0, 64, 0.8}, 180},
        {Role::Bass,
         Timbre::SynthBass,
         {64, 50, "acid", 8, 0.6},
         112,
         1.0,
         0,
         1.0,
         [](const Target& t, Rng& rng) {
             return acidBass(t, {64, 50, "acid", 8, 0.6}, 0.6, rng);
         }},
        {Role::Chords, Timbre::Stab, {32, 40, "stab", 8, -1, 1400}, 80},
    };
    d.drums.kick.startHz = 170;
    d.drums.kick.endHz = 48;
    d.drums.kick.decay = 0.22;
    d.drums.kick.drive = 2.2;
    d.drums.clap = true;
    d.drums.snare.noiseDecay = 0.14;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.7;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 50;
    d.drums.hatVolume = 32;
    d.drums.cowbell = true;
    d.drums.crashFrames = 4000;
    d.drums.riserFrames = 3000;
    d.sections = {
        {"intro", Kind::Intro, "Em Em C D", ""},
        {"A", Kind::Verse, "Em Em C D Em Em C D", "A A' A c"},
        {"B", Kind::Chorus, "Am Am C B", "B B' B c"},
        {"clock", Kind::Bridge, "Em Em C D", "C C' C c"},
        {"break", Kind::Build, "C C D D", ""},
        {"drop", Kind::Drop, "Em Em C D", "D D' D c"},
        {.name = "stutter",
         .kind = Kind::Drop,
         .chords = "Am Am C B",
         .tune = "=B",
         .stutter = true},
        {"outro", Kind::Outro, "Em Em C D", "=A"},
    };
    d.form = {"intro", "A",       "B",    "clock", "break", "drop", "A",
              "B",     "stutter", "drop", "B",     "clock", "outro"};
    d.mixGain = 0.676;
    return compose(d);
}

} // namespace songgen
