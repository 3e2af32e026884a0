// "Coastline": nu-disco in D-flat major on thirteen channels. The intro plays once; the song
// loops from its second order. An octave bass, a muted guitar chopping sixteenths, string stabs
// cut short, a sixteenth arpeggio, a saw lead whose hook pops up an octave (a third below it in
// the choruses, its echo off to the right), and a breakdown whose first bar plays twice (a
// pattern loop) under a phrase of the lead's own before the build rattles and climbs into the
// chorus. Patterns before samples: the drums are short one-shots and the crash a splash, so
// that the returning A and B are variants.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song12() {
    SongDescription d = describe(12, {"Coastline", "D-flat major", "nu-disco",
                                      "intro (once), A, A with lead, B, A, B, breakdown, build, B "
                                      "with harmony, A, B, groove, breakdown, build, B"});
    d.key = "Db";
    d.style = Style::NuDisco;
    d.seed = 1201;
    d.sounds = {
        // One saw and a slowly beating partner in a short loop: the bytes go to the patterns.
        {.role = Role::Lead,
         .timbre = Timbre::Saw,
         .look = {24, 34, "lead", 8, 0.03, 0, 1152},
         .panning = 140,
         .build =
             [](const Target& t, Rng& r) {
                 return sawLead(t, {24, 34, "lead", 8, 0.03, 0, 1152}, 1, 0, 10, r);
             }},
        {Role::Bass, Timbre::SynthBass, {96, 50, "disco bass", 8, 0.06}, 128},
        {Role::Chords, Timbre::Strings, {24, 30, "strings", 8}, 110},
        {Role::Arp, Timbre::Pluck, {24, 30, "arp", 8, 0.06}, 80, 0.4},
        {.role = Role::GuitarChops,
         .timbre = Timbre::Muted,
         .look = {0, 36, "guitar", 8},
         .panning = 176,
         .decay = 0.6,
         .elasticFrames = 480},
    };
    // Tight one-shots: the bytes they leave go to the patterns.
    d.drums.kick.startHz = 160;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.075;
    d.drums.kick.drive = 1.8;
    d.drums.clap = true;
    d.drums.snare.noiseDecay = 0.05;
    d.drums.kickVolume = 62;
    d.drums.snareVolume = 44;
    d.drums.hatDecay = 0.025;
    d.drums.hatMetal = 0.4;
    d.drums.hatVolume = 26;
    d.drums.toms = true;
    d.drums.tomHz = 130;
    d.drums.tomDecay = 0.035;
    d.drums.crashFrames = 320;
    const std::string a = "Dbmaj7 Bbm7 Ebm7 Ab7";
    const std::string b = "Gbmaj7 Fm7 Ebm7 Ab7";
    d.sections = {
        {"intro", Kind::Intro, a, ""},
        {"groove", Kind::Verse, a, ""},
        {"A", Kind::Verse, a, "A A' A B"},
        {"B", Kind::Chorus, b, "C C' C c"},
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = b,
         .tune = "D E D' e",
         .tagBars = 1,
         .tagTimes = 1},
        {"build", Kind::Build, a, "F F' G g"},
    };
    d.form = {"intro", "groove", "A", "B",      "A",         "B",     "breakdown", "build",
              "B",     "A",      "B", "groove", "breakdown", "build", "B"};
    d.patternBudget = 8;
    d.mixGain = 1.098;
    return compose(d);
}

} // namespace songgen
