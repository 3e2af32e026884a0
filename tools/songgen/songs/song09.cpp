// "Slow Cruise": trip-hop in E minor on twelve channels. The intro fades in and is never heard
// again: the song loops from its fifth order. Heavy slow drums over vinyl crackle, a sub bass,
// a dark electric piano, a pad that breathes between changes, and a theremin-like lead whose
// echo is panned away from it; a reversed cymbal swells out of the intro and the break.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song09() {
    SongDescription d =
        describe(9, {"Slow Cruise", "E minor", "trip-hop",
                     "fade-in intro (once), A, A with lead, B, A, break, A, B, A, turnaround"});
    d.key = "E";
    d.mode = Mode::Minor;
    d.style = Style::TripHop;
    d.seed = 901;
    d.sounds = {
        {Role::Lead, Timbre::Flute, {48, 40, "theremin", 8, 0.0}},
        {Role::Bass, Timbre::SubBass, {128, 56, "sub bass", 8}},
        {Role::Chords, Timbre::EPiano, {24, 36, "e-piano", 8, 0.05, 0, 0, 40}, 100, 3.0},
        {Role::Pad, Timbre::Strings, {32, 34, "strings", 8}, 150},
        {Role::Texture, Timbre::Vinyl, {0, 22, "vinyl", 8}, 128, 1.0, 2000},
        {Role::Swell, Timbre::Riser, {0, 28, "reverse cymbal", 8}, 128, 1.0, 1200, 0.5},
    };
    d.sounds[0].vibratoDepth = 10; // the theremin's wobble
    d.sounds[0].vibratoRate = 12;
    d.drums.kick.startHz = 120;
    d.drums.kick.endHz = 44;
    d.drums.kick.decay = 0.25;
    d.drums.kick.click = 0.2;
    d.drums.kick.drive = 1.8;
    d.drums.snare.toneHz = 170;
    d.drums.snare.noiseDecay = 0.2;
    d.drums.snare.noiseHz = 2500;
    d.drums.snare.snap = 0.7;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 50;
    d.drums.hatDecay = 0.04;
    d.drums.hatMetal = 0.3;
    d.drums.hatVolume = 30;
    d.sections = {
        {.name = "intro",
         .kind = Kind::Intro,
         .chords = "Em Em C C Am Am B7 B7",
         .tune = "",
         .fadeIn = true},
        {"groove", Kind::Verse, "Em C Am B7", ""},
        {"A", Kind::Verse, "Em C Am B7", "A A' A c"},
        {"B", Kind::Chorus, "C Am Em B7", "B B' B c"},
        {"break", Kind::Breakdown, "Em Em", ""},
        {"turnaround", Kind::Outro, "Em C Am Em", "=A"},
    };
    d.form = {"intro", "groove", "A", "B", "A", "break", "groove", "B", "A", "turnaround"};
    d.variants = 0; // thirteen patterns fill the bytes: the returns replay their sections
    d.mixGain = 0.724;
    return compose(d);
}

} // namespace songgen
