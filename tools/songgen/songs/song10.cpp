// "Deep Shift": deep house in F minor on ten channels (the image carries two bytes after its
// module). Electric-piano minor-ninth chords struck off the beat and drifting across the stereo
// field, swung hats choked short, a clap, an off-beat sub bass, and a sung "ah" chopped by
// starting it at different offsets under a repeating pluck hook.
#include "composer/compose.h"
#include "instrument.h"
#include "songs.h"
#include "synth.h"
#include "tones.h"

#include <algorithm>

namespace songgen {

namespace {

// A sung "ah" with a slow swell: started later (sample offset), it enters already open.
xmw::Instrument ah(const Target&, Rng& r) {
    const int frames = 5000;
    ToneSpec spec;
    spec.period = 48;
    spec.shape = Shape::Custom;
    spec.partials = choirPartials();
    spec.voices = 2;
    spec.spreadCents = 8;
    spec.loopCycles = 72;
    spec.attackFrames = frames - 48 * 72;
    spec.cutoff = 3;
    spec.attackCutoff = 12;
    Tone tone = makeTone(spec, r);
    for (int i = 0; i < tone.loopStart; ++i)
        tone.wave[static_cast<std::size_t>(i)] *= std::min(1.0, i / 2000.0);
    return instrumentOf(toneSample(tone, false, false, 34, "ah"), "ah");
}

} // namespace

Song song10() {
    SongDescription d = describe(10, {"Deep Shift", "F minor", "deep house",
                                      "intro, groove, B, groove, breakdown, build, drop, B, drop, "
                                      "groove, outro"});
    d.key = "F";
    d.mode = Mode::Minor;
    d.style = Style::DeepHouse;
    d.seed = 1001;
    d.sounds = {
        {Role::Lead, Timbre::Pluck, {24, 30, "pluck", 8, 0.06}, 100, 0.5},
        {Role::Bass, Timbre::SubBass, {128, 58, "sub bass", 8}},
        {Role::Chords, Timbre::EPiano, {32, 36, "keys", 8, 0.03, 0, 2048, 64}, 150, 1.2},
        {Role::Pad, Timbre::Pad, {32, 26, "pad", 8}, 128},
        {Role::Chops, Timbre::Pad, {48, 34, "ah", 8}, 150, 1.0, 0, 1.0, ah},
    };
    d.drums.kick.startHz = 130;
    d.drums.kick.endHz = 46;
    d.drums.kick.decay = 0.2;
    d.drums.kick.drive = 1.7;
    d.drums.snare.noiseDecay = 0.16;
    d.drums.clap = true;
    d.drums.hatDecay = 0.05;
    d.drums.hatMetal = 0.3;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 38;
    d.drums.hatVolume = 26;
    d.drums.crashFrames = 2500;
    const std::string a = "Fm9 Dbmaj7 Bbm7 Cm7";
    const std::string b = "Dbmaj7 Ebm7 Fm9 Fm9";
    d.sections = {
        {"intro", Kind::Intro, a + " " + a, ""},
        {"groove", Kind::Verse, a + " " + a, "A A' A c"},
        {"B", Kind::Chorus, b + " " + b, "B B' B c"},
        {"breakdown", Kind::Breakdown, a, "=B"},
        {"build", Kind::Build, "Dbmaj7 Ebm7 Cm7 Cm7", ""},
        {"drop", Kind::Drop, a + " " + b, "D D' D c"},
        {"outro", Kind::Outro, a + " Fm9 Dbmaj7 Cm7 Fm9", "=groove"},
    };
    d.form = {"intro", "groove", "B",    "groove", "breakdown", "build",
              "drop",  "B",      "drop", "groove", "outro"};
    d.patternBudget = 14;
    d.mixGain = 0.653;
    return compose(d);
}

} // namespace songgen
