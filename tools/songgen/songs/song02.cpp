// "Open Skies": uplifting trance in E-flat major on thirty channels. The supersaw is built from
// channels rather than from a sample: every chord voice, every pad voice and the lead play on
// three channels, two of them nudged a few cents apart with extra-fine portamento. The lead's
// echo answers from both sides; in the breakdowns the saw chords are gated in sixteenths by
// tremor; the header declares 128 instruments and the image holds the first 27.
#include "composer/compose.h"
#include "instrument.h"
#include "songs.h"

namespace songgen {

namespace {

xmw::Instrument supersawVoice(const Target& t, Rng& rng) {
    xmw::Instrument saw = sawLead(t, {32, 14, "saw", 8, 0.0, 0, 0}, 1, 0, 14, rng);
    saw.vibratoDepth = 0;
    saw.volume = envelope(adsr(0.02, 0.2, 56), t.tps);
    return saw;
}

xmw::Instrument choirVoice(const Target& t, Rng& rng) {
    PadLook look;
    look.period = 32;
    look.loopCycles = 1;
    look.voices = 1;
    look.shape = Shape::Custom;
    look.partials = choirPartials();
    look.attack = 0.8;
    look.release = 1.0;
    look.volume = 12;
    look.bits = 8;
    look.name = "choir";
    return choir(t, look, rng);
}

} // namespace

Song song02() {
    SongDescription d = describe(2, {"Open Skies", "E-flat major", "uplifting trance",
                                     "intro, build, breakdown, drop ×2, build, breakdown, drop ×2, "
                                     "outro"});
    d.key = "Eb";
    d.style = Style::UpliftingTrance;
    d.seed = 201;
    d.sounds = {
        {Role::Lead,
         Timbre::Saw,
         {24, 24, "lead", 8},
         128,
         1.0,
         0,
         1.0,
         [](const Target& t, Rng& rng) {
             return sawLead(t, {24, 24, "lead", 8, 0.02, 0, 0}, 1, 0, 12, rng);
         }},
        {Role::Bass,
         Timbre::SynthBass,
         {64, 44, "bass", 8},
         128,
         1.0,
         0,
         1.0,
         [](const Target& t, Rng& rng) {
             return synthBass(t, {64, 64, "bass", 8, 0.02}, 5, 0.3, 0.7, rng);
         }},
        {Role::Chords, Timbre::Saw, {32, 18, "saw", 8}, 128, 1.0, 0, 1.0, supersawVoice},
        {Role::Pad, Timbre::Pad, {32, 12, "choir", 8}, 128, 1.0, 0, 1.0, choirVoice},
        {Role::LeadArp, Timbre::Pluck, {24, 26, "pluck", 8, 0.04}, 128, 0.4},
        {Role::Bells, Timbre::Bell, {16, 24, "bells", 8, 0.01}, 200, 1.5},
    };
    d.drums.kick.startHz = 160;
    d.drums.kick.endHz = 46;
    d.drums.kick.decay = 0.14;
    d.drums.kick.drive = 2.0;
    d.drums.clap = true;
    d.drums.snare.noiseDecay = 0.08;
    d.drums.hatDecay = 0.025;
    d.drums.hatMetal = 0.4;
    d.drums.kickVolume = 64;
    d.drums.snareVolume = 36;
    d.drums.hatVolume = 22;
    d.drums.crashFrames = 1200;
    d.drums.riserFrames = 1100;
    d.sections = {
        {"intro", Kind::Intro, "Eb Bb Cm Ab", ""},
        {"build", Kind::Build, "Eb Bb Cm Ab Eb Bb Ab Bb", ""},
        {"breakdown", Kind::Breakdown, "Cm Ab Fm Bb", "=drop"},
        {"drop", Kind::Drop, "Cm Ab Eb Bb Cm Ab Fm Bb Cm Ab Eb Bb Cm Ab Fm Bb", "A A' A c"},
        {"outro", Kind::Outro, "Eb Bb Cm Ab", "=drop"},
    };
    d.form = {"intro", "build", "breakdown", "drop", "build", "breakdown", "drop", "outro"};
    d.patternBudget = 6;
    d.mixGain = 0.91;
    return compose(d);
}

} // namespace songgen
