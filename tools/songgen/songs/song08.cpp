// "Liquid Motion": liquid drum and bass in G minor on eight channels. A bar of break in one
// sample, chopped and re-ordered by sample offset under a two-step kit, a detuned reese bass,
// an electric piano's broken chords over a warm pad and a sung flute over the top. The breakdown
// ends in a tape stop and the drop hits after it; the chops stutter.
#include "composer/compose.h"
#include "instrument.h"
#include "songs.h"
#include "synth.h"
#include "tones.h"

namespace songgen {

namespace {

// Reese: two saws a few cents apart, low-passed; the beating is the sound.
xmw::Instrument reese(const Target& t, Rng& rng) {
    ToneSpec spec;
    spec.period = 96;
    spec.shape = Shape::Saw;
    spec.voices = 2;
    spec.spreadCents = 18;
    spec.loopCycles = 64; // the saws drift a cycle apart over the loop
    spec.cutoff = 5;
    xmw::Instrument ins =
        instrumentOf(toneSample(makeTone(spec, rng), false, false, 50, "reese"), "reese");
    ins.volume = envelope(adsr(0.01, 0.3, 54), t.tps);
    ins.fadeout = fadeoutFor(0.1, t.tps);
    return ins;
}

} // namespace

Song song08() {
    SongDescription d =
        describe(8, {"Liquid Motion", "G minor", "liquid drum and bass",
                     "intro, A, B, A, B, breakdown, tape stop, drop, chops, A, B, build, drop, "
                     "chops, outro"});
    d.key = "G";
    d.mode = Mode::Minor;
    d.style = Style::DrumAndBass;
    d.seed = 801;
    d.sounds = {
        {Role::Lead, Timbre::Flute, {24, 40, "flute", 8, 0.02}, 160},
        {Role::Bass, Timbre::SynthBass, {96, 50, "reese", 8}, 128, 1.0, 0, 1.0, reese},
        {Role::Chords, Timbre::EPiano, {32, 34, "e-piano", 8, 0.03, 0, 2048, 16}, 90, 2.2},
        {Role::Pad, Timbre::Pad, {32, 28, "pad", 8}, 128},
        {Role::Bells, Timbre::Bell, {16, 26, "bells", 8, 0.02, 0, 2048, 32}, 200, 1.5},
    };
    d.drums.kick.startHz = 120;
    d.drums.kick.endHz = 44;
    d.drums.kick.decay = 0.18;
    d.drums.kick.drive = 2.0;
    d.drums.snare.toneHz = 200;
    d.drums.snare.noiseDecay = 0.15;
    d.drums.snare.snap = 0.8;
    d.drums.hatDecay = 0.025;
    d.drums.hatMetal = 0.5;
    d.drums.kickVolume = 50;
    d.drums.snareVolume = 38;
    d.drums.hatVolume = 22;
    d.drums.crashFrames = 1000;
    d.drums.breakbeat = true;
    const std::string a = "Gm9 Ebmaj7 Cm7 D7 Gm9 Ebmaj7 Cm7 D7";
    const std::string b = "Ebmaj7 Bbmaj7 Cm7 D7 Ebmaj7 Bbmaj7 Am7b5 D7";
    d.sections = {
        {"intro", Kind::Intro, a, ""},
        {"A", Kind::Verse, a, "A A' A c"},
        {"B", Kind::Chorus, b, "B B' B c"},
        {"breakdown", Kind::Breakdown, b, "=B", true},
        {"drop", Kind::Drop, "Gm9 Ebmaj7 Cm7 D7 Gm9 Ebmaj7 Am7b5 D7", "D D' D c"},
        {.name = "chops",
         .kind = Kind::Drop,
         .chords = "Ebmaj7 Bbmaj7 Cm7 D7",
         .tune = "E E' E c",
         .stutter = true},
        {"build", Kind::Build, "Cm7 D7 Ebmaj7 D7 Cm7 D7 Ebmaj7 D7", "=A"},
        {"outro", Kind::Outro, "Gm9 Ebmaj7 Cm7 D7 Gm9 Ebmaj7 Cm7 Gm9", "=A"},
    };
    d.form = {"intro", "A", "B", "A",     "B",    "breakdown", "drop",
              "chops", "A", "B", "build", "drop", "chops",     "outro"};
    d.patternBudget = 18;
    d.mixGain = 0.83;
    return compose(d);
}

} // namespace songgen
