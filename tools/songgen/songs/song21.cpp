// "Paper Kites": acoustic folk-pop in D major on four Amiga-period channels. A strummed guitar
// (major, minor and suspended chords, each one sample) drives it; a mandolin sings the verses,
// a tin whistle the choruses, a glockenspiel rings through the bridge, whose chords borrow C and
// B-flat from D minor; a harmonium holds the intro and the outro.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song21() {
    SongDescription d =
        describe(21, {"Paper Kites", "D major", "acoustic folk-pop",
                      "intro ×2, verse, chorus, verse, chorus, bridge, solo, chorus, outro"});
    d.key = "D";
    d.style = Style::Folk;
    d.seed = 2101;
    d.sounds = {
        {Role::Lead, Timbre::Flute, {24, 42, "whistle", 8, 0.06}, 150},
        {Role::Bass, Timbre::Finger, {200, 52, "bass", 8, 0.2}, 128, 1.2},
        {Role::Chords, Timbre::Strum, {0, 48, "guitar major", 8}, 104, 2.2, 7000},
        {Role::Chords, Timbre::Strum, {0, 48, "guitar minor", 8}, 104, 2.2, 7000},
        {Role::Chords, Timbre::Strum, {0, 48, "guitar sus4", 8}, 104, 2.2, 7000},
        {Role::Counter, Timbre::Mandolin, {0, 44, "mandolin", 8}, 160},
        {Role::Bells, Timbre::Bell, {16, 30, "glockenspiel", 8, 0.12, 0, 0, 160}, 200, 1.4},
        {Role::Pad, Timbre::Organ, {64, 26, "harmonium", 8, -1, 0, 0, 24}, 80},
    };
    d.sounds[3].chord = ChordKind::Minor;
    d.sounds[4].chord = ChordKind::Sus4;
    d.drums.kick.startHz = 110;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.25;
    d.drums.kick.click = 0.1;
    d.drums.kick.drive = 1.2;
    d.drums.snare.toneHz = 200;
    d.drums.snare.noiseDecay = 0.22;
    d.drums.snare.noiseHz = 2000;
    d.drums.snare.snap = 0.75;
    d.drums.kickVolume = 58;
    d.drums.snareVolume = 40; // brushes
    d.drums.hatVolume = 28;
    d.drums.shakerDecay = 0.07;
    d.drums.tambourineVolume = 26;
    d.drums.clapVolume = 30;
    d.drums.crashFrames = 8000;
    d.sections = {
        {.name = "intro",
         .kind = Kind::Intro,
         .chords = "D A Bm G",
         .tune = "=chorus",
         .bassVoice = "harmonium"},
        {.name = "verse",
         .kind = Kind::Verse,
         .chords = "D A Bm G D A G G",
         .tune = "A A' A b",
         .voiceName = "mandolin"},
        {"chorus", Kind::Chorus, "G D A Bm G D Asus4 A", "C C' C c"},
        // The bridge borrows C and B-flat from D minor on its way back to A.
        {.name = "bridge",
         .kind = Kind::Bridge,
         .chords = "Em C G A Em C Bb A",
         .tune = "",
         .voiceName = "glockenspiel"},
        {.name = "solo",
         .kind = Kind::Solo,
         .chords = "G D A Bm G D Asus4 A",
         .tune = "D D' E e",
         .voiceName = "mandolin"},
        {.name = "outro",
         .kind = Kind::Outro,
         .chords = "D A G D",
         .tune = "=verse",
         .bassVoice = "harmonium"},
    };
    d.form = {"intro",  "intro",  "verse", "chorus", "verse",
              "chorus", "bridge", "solo",  "chorus", "outro"};
    d.mixGain = 1.318;
    return compose(d);
}

} // namespace songgen
