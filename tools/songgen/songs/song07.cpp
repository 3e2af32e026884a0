// "Back Porch Shuffle": a twelve-bar blues shuffle in A on ten channels with five instruments
// (the image ends three bytes into the sixth). The kit lives in one instrument; the harmonica
// is a tiny reed sample whose loop runs past its end, bending its blue thirds up and scooping
// into its leaps. The first chorus is sung alone, the second with a second harp under it.
#include "composer/compose.h"
#include "instrument.h"
#include "songs.h"
#include "tones.h"

namespace songgen {

namespace {

// Forty-four frames: a breathy start, then one eight-frame cycle of a reedy pulse. The loop
// header says 52 frames from 36, past the sample's end; players keep it to the 8 that exist.
xmw::Instrument harmonica(const Target& t, Rng&) {
    Rng r(702);
    xmw::Sample s;
    s.sixteenBit = false;
    static const int cycle[8] = {100, 110, 96, -40, -90, -100, -94, -60};
    for (int k = 0; k < 36; ++k) {
        const double swell = static_cast<double>(k) / 36.0;
        const double v = swell * cycle[k % 8] + (1.0 - swell) * 50.0 * r.bipolar();
        s.frames.push_back(static_cast<std::int16_t>(v));
    }
    for (int k = 0; k < 8; ++k)
        s.frames.push_back(static_cast<std::int16_t>(cycle[k]));
    s.loop = xmw::Loop::Forward;
    s.loopStart = 36;
    s.loopLength = 52;
    const Tuning tuning = tuneForPeriod(8, false);
    s.relativeNote = tuning.relativeNote;
    s.finetune = tuning.finetune;
    s.volume = 40;
    s.name = "harmonica";
    xmw::Instrument ins = instrumentOf(s, "harmonica");
    ins.volume = envelope(adsr(0.03, 0.2, 52), t.tps);
    ins.fadeout = fadeoutFor(0.15, t.tps);
    ins.vibratoDepth = 3;
    ins.vibratoRate = 10;
    ins.vibratoSweep = 20;
    return ins;
}

} // namespace

Song song07() {
    SongDescription d = describe(7, {"Back Porch Shuffle", "A (blues)", "twelve-bar shuffle blues",
                                     "intro, two choruses of twelve bars, turnaround outro"});
    d.key = "A";
    d.mode = Mode::Blues;
    d.style = Style::Blues;
    d.seed = 701;
    d.sounds = {
        {.role = Role::Bass,
         .timbre = Timbre::Finger,
         .look = {96, 56, "upright bass", 8, 0.05},
         .decay = 0.9,
         .elasticFrames = 400},
        {Role::Chords, Timbre::EPiano, {32, 36, "e-piano", 8, 0.03}, 92, 1.6},
        {Role::Pad, Timbre::Organ, {32, 22, "organ", 8}, 176},
        {.role = Role::Lead,
         .timbre = Timbre::Pulse,
         .look = {8, 40, "harmonica", 8},
         .panning = 150,
         .build = harmonica},
        // The full module's sixth instrument, a low organ that never takes a solo: the image
        // keeps only the first three bytes of its header.
        {Role::Solo, Timbre::Organ, {64, 30, "organ low", 8}, 150},
    };
    d.drums.kitOfThree = true;
    d.drums.kick.startHz = 110;
    d.drums.kick.endHz = 50;
    d.drums.kick.decay = 0.09;
    d.drums.kick.click = 0.1;
    d.drums.kick.drive = 1.1;
    d.drums.snare.toneHz = 200;
    d.drums.snare.noiseDecay = 0.09;
    d.drums.snare.toneDecay = 0.06;
    d.drums.snare.noiseHz = 2200;
    d.drums.snare.snap = 0.8;
    d.drums.hatDecay = 0.03;
    d.drums.hatMetal = 0.3;
    const std::string chorus = "A7 D7 A7 A7 D7 D7 A7 A7 E7 D7 A7 E7";
    d.sections = {
        {"intro", Kind::Intro, "E7 D7 A7 E7", "A a"},
        {"chorus", Kind::Verse, chorus, "A a A' a B c"},
        {"again", Kind::Chorus, chorus, "C c C' c D d"},
        {"outro", Kind::Outro, "A7 D7 A7 E7", "=chorus"},
    };
    d.form = {"intro", "chorus", "again", "outro"};
    d.mixGain = 0.8;
    return compose(d);
}

} // namespace songgen
