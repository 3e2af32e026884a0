// "Little Lullaby": a music-box lullaby in E-flat major, 6/8, the smallest image of the bank.
// Tiny single-cycle samples: a music box over tracker-arpeggio chords on a triangle that plays
// the bass too and sings the bridge; a short kick and a shaker of looped noise shaped by its
// envelope; the ending slows down.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song26() {
    SongDescription d = describe(26, {"Little Lullaby", "E-flat major", "music-box lullaby, 6/8",
                                      "intro, A, A', B, A, bridge, B, A', B, A, ending"});
    d.key = "Eb";
    d.style = Style::Lullaby;
    d.seed = 2611;
    d.sounds = {
        {Role::Lead, Timbre::MusicBox, {16, 48, "music box", 8, 0.03}, 150, 1.6},
        {Role::Chords, Timbre::Triangle, {32, 40, "triangle", 8}, 128},
    };
    d.sounds[1].alsoPlays = {Role::Bass};
    d.drums.kick.startHz = 110;
    d.drums.kick.endHz = 50;
    d.drums.kick.click = 0.0;
    d.drums.kick.drive = 1.1;
    d.drums.kickVolume = 50;
    d.drums.kickFrames = 200;
    d.drums.chipNoise = true;
    d.drums.hasSnare = false;
    d.drums.hatDecay = 0.06;
    d.drums.hatVolume = 24;
    d.sections = {
        {"intro", Kind::Intro, "Eb Eb", ""},
        {"A", Kind::Verse, "Eb Ab Eb Bb", "A A' A c"},
        {"A'", Kind::Verse, "Eb Cm Ab,Bb Eb", "A A' B c"},
        {"B", Kind::Chorus, "Cm Gm Ab Bb", "B B' B c"},
        {"bridge", Kind::Bridge, "Fm Bb", "=A"},
        {"ending", Kind::Outro, "Ab,Bb Eb", "=A"},
    };
    d.sections[4].voice = Role::Chords; // the triangle sings the bridge
    d.sections[5].ritardando = true;
    d.form = {"intro", "A", "A'", "B", "A", "bridge", "bridge", "B", "A'", "B", "A", "ending"};
    d.mixGain = 0.945;
    return compose(d);
}

} // namespace songgen
