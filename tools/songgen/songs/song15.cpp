// "Long Way Home": a long, anthemic synth-pop journey in F major on four Amiga-period channels,
// rising a whole tone to G major for its last choruses. Piano, strings, choir and guitars in
// whole-chord samples, flute, brass, bells and a saw lead take turns on the tune's channel; the
// chords change colour from section to section; the tune leaps by sixths and steps back.
#include "composer/compose.h"
#include "composer/style.h"
#include "songs.h"

namespace songgen {

Song song15() {
    SongDescription d = describe(
        15, {"Long Way Home", "F major, last choruses in G major", "anthemic synth-pop ballad",
             "intro, verses, pre-chorus, chorus, interlude, bridge, solo, breakdown, "
             "key change, final choruses, outro"});
    d.key = "F";
    d.style = Style::SynthPop;
    d.seed = 1501;
    Sound strings{Role::Chords, Timbre::ChordPad, {48, 36, "strings", 8, 0.35}, 128};
    strings.elasticFrames = 6000;
    Sound choir{Role::Chords, Timbre::ChoirChords, {48, 36, "choir", 8}, 140};
    choir.elasticFrames = 6000;
    choir.sway = true;
    Sound guitarMajor{Role::Chords, Timbre::Strum, {0, 44, "guitar major", 8}, 84, 2.0, 5000, 0.8};
    Sound guitarMinor = guitarMajor;
    guitarMinor.look.name = "guitar minor";
    guitarMinor.chord = ChordKind::Minor;
    d.sounds = {
        {Role::Lead, Timbre::Saw, {32, 40, "lead", 8, 0.05}, 136},
        {Role::Bass, Timbre::Finger, {200, 52, "bass", 8, 0.22}, 128, 1.3},
        strings,
        choir,
        guitarMajor,
        guitarMinor,
        {Role::Counter, Timbre::Flute, {32, 42, "flute", 8, 0.08}, 108},
        {Role::Stabs, Timbre::Brass, {32, 40, "brass", 8, 0.1}, 150, 2},
        {Role::Bells, Timbre::Bell, {16, 32, "bells", 8, 0.2}, 186, 2.0},
        {.role = Role::Arp,
         .timbre = Timbre::Piano,
         .look = {48, 42, "piano", 8, 0.15},
         .panning = 140,
         .decay = 2.4,
         .pitch = 60},
        {.role = Role::Pad,
         .timbre = Timbre::Piano,
         .look = {128, 44, "piano low", 8, 0.2},
         .panning = 116,
         .decay = 3.0,
         .pitch = 36},
    };
    d.drums.kick.startHz = 140;
    d.drums.kick.endHz = 48;
    d.drums.kick.decay = 0.25;
    d.drums.kick.drive = 1.5;
    d.drums.snare.toneHz = 180;
    d.drums.snare.noiseDecay = 0.28;
    d.drums.snare.snap = 0.7;
    d.drums.snareVolume = 48;
    d.drums.hatVolume = 28;
    d.drums.clapVolume = 36;
    d.drums.toms = true;
    d.drums.tomHz = 100;
    d.drums.tomDecay = 0.25;
    d.drums.crashFrames = 8000;
    // The ballad's tune: a singer's repeated notes and plain steps in the key, with wide leaps (a
    // sixth, an octave) that a step answers; the pre-chorus's choir swells into the chorus.
    d.adjust = [](StyleRules& r) {
        r.melody.wideLeaps = 1.0;
        r.melody.repeatChance = 0.3;
        r.melody.chordLeaps = 0.0;
        r.melody.leapChance = 0.6;
        r.melody.low = 60;
        r.swellBuilds = true;
    };
    const std::string chorus = "Bb C Am Dm Bb C F F";
    d.sections = {
        {.name = "intro",
         .kind = Kind::Intro,
         .chords = "F C/E Dm Bb F C/E Dm Bb",
         .tune = "=chorus",
         .voiceName = "piano",
         .bassVoice = "piano low",
         .chordVoice = "strings",
         .variants = 0},
        {.name = "verse",
         .kind = Kind::Verse,
         .chords = "F C Dm Bb F C Bb C",
         .tune = "A A' A b",
         .voiceName = "flute",
         .chordVoice = "strings",
         .variants = 2},
        {.name = "pre",
         .kind = Kind::Build,
         .chords = "Gm Am Bb C",
         .tune = "E E'",
         .voiceName = "bells",
         .chordVoice = "choir",
         .variants = 0},
        // The chorus stays at F-6 so that, a tone higher, it still ends at G-6.
        {.name = "chorus",
         .kind = Kind::Chorus,
         .chords = chorus,
         .tune = "C C' C c",
         .low = 65,
         .high = 77,
         .voiceName = "brass",
         .chordVoice = "guitar major",
         .chordRhythm = "9.6.9.6.9.6.9.6.",
         .variants = 2},
        {.name = "interlude",
         .kind = Kind::Intro,
         .chords = "F C/E Dm Bb",
         .tune = "=chorus",
         .voiceName = "bells",
         .chordVoice = "strings",
         .variants = 0},
        {.name = "bridge",
         .kind = Kind::Bridge,
         .chords = "Dm Bb F C Dm Bb Csus4 C",
         .tune = "D D' E e",
         .voiceName = "flute",
         .chordVoice = "strings"},
        {.name = "solo",
         .kind = Kind::Solo,
         .chords = chorus,
         .tune = "F F' G g",
         .density = 0.45,
         .chordVoice = "guitar major",
         .chordRhythm = "9..6..9.9..6..6."},
        // Piano and choir, then the way up to G.
        {.name = "breakdown",
         .kind = Kind::Breakdown,
         .chords = "Dm Bb F C Gm Am Bb D",
         .tune = "=chorus",
         .voiceName = "piano",
         .bassVoice = "piano low",
         .chordVoice = "choir",
         .variants = 1},
        // The key change: the chorus again, a whole tone higher.
        {.name = "finale",
         .kind = Kind::Drop,
         .chords = "C D Bm Em C D G G",
         .tune = "^chorus",
         .key = "G",
         .chordVoice = "choir"},
        // G settling, then back down to F.
        {.name = "outro",
         .kind = Kind::Outro,
         .chords = "C D G G Bb C F F",
         .tune = "=verse",
         .voiceName = "flute",
         .chordVoice = "strings",
         .variants = 0},
    };
    d.form = {"intro",     "verse",     "verse",  "pre",    "chorus",    "chorus",    "interlude",
              "interlude", "verse",     "verse",  "pre",    "pre",       "chorus",    "chorus",
              "bridge",    "bridge",    "solo",   "solo",   "breakdown", "breakdown", "pre",
              "chorus",    "finale",    "finale", "finale", "interlude", "outro",     "intro",
              "verse",     "interlude", "outro"};
    d.mixGain = 0.921;
    return compose(d);
}

} // namespace songgen
