// "Bright Ideas": upbeat electro-pop in G major for the Java build. Sixteen channels on five
// samples: a kick and a noise in one kit, a square bass, a detuned saw for pad and lead, a bell.
// Echo channels, swelling pads and a noise riser spread the few sounds wide.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song songJava() {
    SongDescription d =
        describe(0, {"Bright Ideas", "G major", "electro-pop",
                     "intro, verse, chorus, verse, chorus, breakdown, chorus, two-bar outro"});
    d.key = "G";
    d.style = Style::SynthPop;
    d.seed = 9002;
    // The saw plays the lead, the chords and the pads; the bell the broken chords and, in the
    // choruses, a second voice under the tune.
    d.sounds = {
        {.role = Role::Lead,
         .timbre = Timbre::Saw,
         .look = {32, 40, "saw", 8, 0.0, 0, 0},
         .panning = 128,
         .alsoPlays = {Role::Chords, Role::Pad},
         .voices = 1},
        {Role::Bass, Timbre::Square, {32, 44, "square bass", 8}, 128},
        {.role = Role::Arp,
         .timbre = Timbre::Bell,
         .look = {16, 44, "bell", 8, 0.02},
         .panning = 72,
         .decay = 1.2,
         .alsoPlays = {Role::Counter}},
    };
    d.drums.kickAndNoise = true;
    d.drums.noiseRiser = true;
    d.drums.kick.decay = 0.12;
    d.drums.kick.click = 0.2;
    d.drums.crashFrames = 256; // the noise's least length
    d.sections = {
        {"intro", Kind::Intro, "G C Em D", ""},
        {"verse", Kind::Verse, "G D Em C", "A A'"},
        {"chorus", Kind::Chorus, "C D G Em C D G G", "B B' B c"},
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = "Em C G D",
         .tune = "",
         .dropBeats = 1},
        {"outro", Kind::Outro, "C D", "=chorus"},
    };
    d.form = {"intro", "verse", "chorus", "verse", "chorus", "breakdown", "chorus", "outro"};
    d.variants = 1; // the second verse only: sixteen channels of patterns fill the bytes
    d.adjust = [](StyleRules& r) {
        r.chorusGroove = static_cast<int>(Groove::FourFloor);
        r.swellingPads = true;
        r.plainCounter = true; // the bell under the tune is struck, not sung
        r.drumRate = 8363;     // a small kit at a low rate
        r.sixteenBit = false;
        r.melody.repeatChance = 0.25; // a hook that hammers its notes
        r.melody.chromatic = 0.2;     // and slides into a few by a semitone
        r.melody.octavePops = 0.4;    // and pops up an octave
        r.levels = {40, 32, 52, 64, 64};
    };
    d.mixGain = 0.564;
    return compose(d);
}

} // namespace songgen
