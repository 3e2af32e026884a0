// "Greenhouse": bossa nova in A minor on twelve channels. Nylon-string chords strummed a tick
// apart, a rim clave and a shaker over a soft kick, bongos that wander across the stereo field
// in the busy sections, a flute with a soft echo panned away from it and a vibraphone a third
// under it in the B section and the solo; the outro recalls A's opening at half speed.
#include "composer/compose.h"
#include "songs.h"

namespace songgen {

Song song17() {
    SongDescription d = describe(17, {"Greenhouse", "A minor", "bossa nova",
                                      "intro, A ×2, B, A, solo, percussion break, A, B, A, outro"});
    d.key = "A";
    d.mode = Mode::Minor;
    d.style = Style::Bossa;
    d.seed = 1701;
    d.sounds = {
        {Role::Lead, Timbre::Flute, {32, 40, "flute", 8, 0.03}, 150},
        {Role::Counter, Timbre::Bell, {32, 30, "vibes", 8, 0.04}, 96, 2.2},
        {.role = Role::Chords,
         .timbre = Timbre::Nylon,
         .look = {0, 40, "nylon guitar", 8},
         .elasticFrames = 2400},
        {Role::Bass, Timbre::Finger, {160, 54, "bass", 8, 0.08}, 128, 1.1},
        {Role::Pad, Timbre::SoftPad, {32, 24, "strings", 8}, 128},
    };
    d.drums.kick.startHz = 95;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.12;
    d.drums.kick.click = 0.05;
    d.drums.kick.drive = 1.0;
    d.drums.kickVolume = 48;
    d.drums.rimSnare = true;
    d.drums.snareVolume = 34;
    d.drums.shaker = true;
    d.drums.hatDecay = 0.05;
    d.drums.hatVolume = 24;
    d.drums.handDrumHz = 260;
    d.drums.handDrumDecay = 0.09;
    const std::string a = "Am7 D7 Gmaj7 Cmaj7 Fmaj7 Bm7b5 E7 Am7";
    const std::string b = "Dm7 G7 Cmaj7 Fmaj7 Bm7b5 E7 Am7 E7";
    d.sections = {
        {"intro", Kind::Intro, "Fmaj7 Bm7b5 E7 Am7", ""},
        {"A", Kind::Verse, a, "A A' A B"},
        {"B", Kind::Chorus, b, "C C' C c"},
        {.name = "solo", .kind = Kind::Solo, .chords = b, .tune = "D D' E e", .density = 0.7},
        {"break", Kind::Breakdown, "Am7 Am7 E7 E7", ""},
        {"outro", Kind::Outro, "Fmaj7 Bm7b5 E7 Am7", "=A"},
    };
    d.form = {"intro", "A", "A", "B", "A", "solo", "break", "A", "B", "A", "outro"};
    d.mixGain = 1.11;
    return compose(d);
}

} // namespace songgen
