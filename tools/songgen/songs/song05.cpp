// "Carousel Waltz": a fairground waltz in B-flat major on four channels. A calliope organ plays
// the pah-pah chords (tracker arpeggio), swinging from side to side, over a soft tuba oom; a
// music box sings, bells answer the second strain, the trio turns to G minor, and the last
// phrase slows down.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song05() {
    SongDescription d = describe(5, {"Carousel Waltz", "B-flat major", "fairground waltz, 3/4",
                                     "intro, A ×2, B ×2, A ×2, minor trio ×2, B ×2, A ×2, ending"});
    d.key = "Bb";
    d.style = Style::Waltz;
    d.seed = 501;
    Sound calliope{Role::Chords, Timbre::Square, {32, 30, "calliope", 8}, 128};
    calliope.build = [](const Target& t, Rng& rng) {
        xmw::Instrument ins = organ(t, {32, 30, "calliope", 8}, rng);
        ins.vibratoDepth = 4; // a calliope's pipes waver
        ins.vibratoRate = 14;
        return ins;
    };
    d.sounds = {
        {Role::Lead, Timbre::MusicBox, {24, 46, "music box", 8, 0.05}, 150, 1.8},
        calliope,
        {Role::Bass, Timbre::Triangle, {64, 50, "tuba", 8, 0.0}, 128},
        {Role::Bells, Timbre::Bell, {16, 30, "bells", 8, 0.0}, 96, 1.6, 200},
    };
    d.drums.kick.startHz = 100;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.16;
    d.drums.kick.click = 0.05;
    d.drums.kick.drive = 1.0;
    d.drums.kickVolume = 56;
    d.drums.hasSnare = false;
    d.drums.chipNoise = true; // the brush: looped noise its envelope shapes
    d.drums.hatDecay = 0.09;
    d.drums.hatMetal = 0.0;
    d.drums.hatVolume = 28;
    d.sections = {
        {"intro", Kind::Intro, "Bb Bb F7 F7 F7 F7 Bb Bb", ""},
        {"A", Kind::Verse, "Bb Bb F7 F7 F7 F7 Bb Bb", "A A' A B"},
        {"A2", Kind::Verse, "Bb Bb F7 F7 F7 F7 Bb Bb", "A A' A c"},
        {"B", Kind::Chorus, "Eb Eb Bb Bb F7 F7 Bb F7", "C C' C c"},
        {"B2", Kind::Chorus, "Eb Eb Bb Bb F7 F7 Bb F7", "C C' C c"},
        {"trio", Kind::Breakdown, "Gm Gm Cm Cm F7 F7 Bb D7", "D D' D d"},
        {"ending", Kind::Outro, "Bb Bb F7 F7 F7 F7 Bb Bb", "A A' A c"},
    };
    d.sections[4].voice = Role::Bells; // the bells answer the second strain, swelling
    d.sections[4].crescendo = 2;
    d.sections[5].key = "G";
    d.sections[5].mode = Mode::HarmonicMinor;
    d.sections[5].bassSofter = 1; // the trio: the tuba steps back
    d.sections[6].ritardando = true;
    d.form = {"intro", "A",    "A2", "B",  "B2", "A",  "A2",
              "trio",  "trio", "B",  "B2", "A",  "A2", "ending"};
    d.mixGain = 1.175;
    return compose(d);
}

} // namespace songgen
