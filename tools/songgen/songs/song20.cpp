// "Northern Lights": ambient trance in F-sharp minor on four Amiga-period channels. Whole sung
// chords in single long samples that sway across the field, gated with tremor in the breakdowns
// and swelling through the builds; a pluck arpeggio drifting with panning slides where no tune
// plays; a detuned saw lead with long notes. Instrument 15 is an empty sample slot with its loop
// flag set, which nothing plays.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song20() {
    SongDescription d = describe(20, {"Northern Lights", "F-sharp minor", "ambient trance",
                                      "intro, A, B, breakdown, build, drop, C, twice over, outro"});
    d.key = "F#";
    d.mode = Mode::Minor;
    d.style = Style::AmbientTrance;
    d.seed = 2001;
    Sound choir{Role::Chords, Timbre::ChoirChords, {48, 38, "choir", 8}, 128};
    choir.elasticFrames = 9000;
    choir.elasticWeight = 2.0;
    choir.sway = true;
    d.sounds = {
        {Role::Lead,
         Timbre::Saw,
         {32, 40, "lead", 8, 0.05},
         150,
         1.0,
         0,
         1.0,
         [](const Target& t, Rng& rng) {
             return sawLead(t, {32, 40, "lead", 8, 0.05}, 2, 6, 10, rng);
         }},
        {Role::Bass,
         Timbre::SynthBass,
         {128, 50, "bass", 8, 0.08},
         128,
         1.0,
         0,
         1.0,
         [](const Target& t, Rng& rng) {
             return synthBass(t, {128, 50, "bass", 8, 0.08}, 4, 0.2, 0.5, rng);
         }},
        choir,
        {Role::LeadArp, Timbre::Pluck, {32, 40, "pluck", 8, 0.12}, 128, 0.7},
    };
    d.drums.kick.startHz = 160;
    d.drums.kick.endHz = 46;
    d.drums.kick.decay = 0.32;
    d.drums.kick.drive = 1.8;
    d.drums.clap = true;
    d.drums.snare.noiseDecay = 0.22;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.5;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 44;
    d.drums.hatVolume = 30;
    d.drums.crashFrames = 8000;
    d.drums.riserFrames = 6000;
    const std::string a = "F#m D A E F#m D A E";
    d.sections = {
        {"intro", Kind::Intro, a, ""},
        {"A", Kind::Verse, a, "A A' A c"},
        {"B", Kind::PreChorus, "Bm D A E Bm D A E", "B B' B c"},
        {"breakdown", Kind::Breakdown, "D E C#m F#m", "=drop"},
        {"build", Kind::Build, "D E C#m C#", ""},
        {"drop", Kind::Drop, a, "D D' D c"},
        {"C", Kind::Chorus, "D E C#m F#m D E C#m F#m", "C C' C c"},
        {"outro", Kind::Outro, a, ""},
    };
    d.form = {"intro", "A", "B",         "breakdown", "build", "drop", "C",
              "A",     "B", "breakdown", "build",     "drop",  "C",    "outro"};
    d.emptyLoopedSlot = 15;
    d.mixGain = 1.45;
    return compose(d);
}

} // namespace songgen
