// "Pocket Change": bouncy chip-pop in G major on four Amiga-period channels: drums on one
// channel, a square bass, chords as tracker arpeggio on a thin pulse, and a pulse lead with
// square-wave vibrato trills.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song04() {
    SongDescription d = describe(4, {"Pocket Change", "G major", "chip-pop",
                                     "intro, verse ×2, chorus ×2, verse ×2, bridge ×2, chorus ×2, "
                                     "outro"});
    d.key = "G";
    d.style = Style::ChipPop;
    d.seed = 401;
    d.sounds = {
        {Role::Lead, Timbre::Pulse, {32, 40, "pulse lead", 8}, 84},
        {Role::Chords, Timbre::Pulse, {32, 30, "thin pulse", 8}, 176},
        {Role::Bass, Timbre::Square, {64, 50, "square bass", 8}, 96},
    };
    d.drums.kick.startHz = 200;
    d.drums.kick.endHz = 55;
    d.drums.kick.decay = 0.1;
    d.drums.kick.drive = 2.0;
    d.drums.snare.noiseDecay = 0.1;
    d.drums.snare.toneDecay = 0.05;
    d.drums.snare.snap = 0.8;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.2;
    d.drums.snareVolume = 54;
    d.drums.crashFrames = 1000;
    d.sections = {
        {"intro", Kind::Intro, "G Em C D", ""},
        {"verse", Kind::Verse, "G Em C D G Em Am,D G", "A A' A c"},
        {"chorus", Kind::Chorus, "C D Bm Em C D G G", "B B' B c"},
        {"bridge", Kind::Bridge, "Am D G Em Am C D D", "C C' C c"},
        {"outro", Kind::Outro, "C D", "=chorus"},
    };
    d.form = {"intro", "verse", "chorus", "verse", "bridge", "chorus", "outro"};
    d.mixGain = 0.484;
    return compose(d);
}

} // namespace songgen
