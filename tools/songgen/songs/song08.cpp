// "Liquid Motion": liquid drum and bass in G minor on eight channels. The drums are one bar of
// breakbeat in a single sample, cut up and re-ordered by starting it at different offsets;
// a detuned reese bass, warm chord pads, an electric piano and a flute over the top. The
// breakdown ends in a tape stop.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Break, Drums, Hats, Bass, Pad, Keys, Lead, Fx };

// One bar of a two-step break at 187.5 BPM, sixteen steps of 512 frames at 6400 Hz, so that
// step k begins at sample offset 2·k (in units of 256 frames).
constexpr double breakRate = 6400;
constexpr int stepFrames = 512;

Wave breakWave(Rng& rng) {
    Wave bar(static_cast<std::size_t>(16 * stepFrames), 0.0);
    KickSpec k;
    k.startHz = 140;
    k.endHz = 50;
    k.decay = 0.22;
    k.drive = 1.8;
    SnareSpec sn;
    sn.toneHz = 200;
    sn.noiseDecay = 0.18;
    sn.snap = 0.7;
    const Wave kick = kickWave(breakRate, k, rng);
    const Wave snare = snareWave(breakRate, sn, rng);
    const Wave hat = hatWave(breakRate, 0.03, 0.4, rng);
    for (int step : {0, 10})
        mixInto(bar, kick, 1.0, step * stepFrames);
    for (int step : {4, 12})
        mixInto(bar, snare, 0.9, step * stepFrames);
    for (int step : {7, 9, 15})
        mixInto(bar, snare, 0.25, step * stepFrames);
    for (int step = 0; step < 16; step += 2)
        mixInto(bar, hat, step % 4 ? 0.35 : 0.5, step * stepFrames);
    bar.resize(static_cast<std::size_t>(16 * stepFrames));
    softClip(bar, 1.2);
    return bar;
}

} // namespace

Song song08() {
    Song s =
        songFor(8, {"Liquid Motion", "G minor", "liquid drum and bass",
                    "intro, A, B, A, B with lead, breakdown, tape stop, drop, B, chops, A, outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("G"), Mode::Minor);
    Rng rng(801);

    Rng dr(802);
    SampleSpec bs;
    bs.sixteenBit = false;
    bs.loop = xmw::Loop::Forward;
    bs.loopLength = 16 * stepFrames;
    bs.tuning = tuneForRate(breakRate, false);
    bs.volume = 50;
    bs.name = "break";
    const int brk = addInstrument(s, instrumentOf(toSample(breakWave(dr), bs), "break"));
    KickSpec k;
    k.startHz = 120;
    k.endHz = 44;
    k.decay = 0.18;
    k.drive = 2.0;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 50, "kick"));
    SnareSpec sn;
    sn.noiseDecay = 0.15;
    sn.snap = 0.8;
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 40, "snare"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.025, 0.5, dr), 22, "hat"), 180));
    const int ride = addElasticCymbal(s, t, "ride", 22, 70, 0.3, 0.9, 803, 1500, 0.5);
    // Reese: two saws a few cents apart, low-passed; the beating is the sound.
    ToneSpec reeseSpec;
    reeseSpec.period = 96;
    reeseSpec.shape = Shape::Saw;
    reeseSpec.voices = 2;
    reeseSpec.spreadCents = 18;
    reeseSpec.loopCycles = 96; // the saws drift a cycle apart from the middle over the loop
    reeseSpec.cutoff = 5;
    xmw::Instrument reese =
        instrumentOf(toneSample(makeTone(reeseSpec, rng), false, false, 50, "reese"), "reese");
    reese.volume = envelope(adsr(0.01, 0.3, 54), t.tps);
    reese.fadeout = fadeoutFor(0.1, t.tps);
    const int bass = addInstrument(s, reese);
    PadLook padLook;
    padLook.period = 32;
    padLook.voices = 2;
    padLook.spread = 8;
    padLook.cutoff = 4;
    padLook.attack = 0.5;
    padLook.release = 0.8;
    padLook.volume = 28;
    padLook.bits = 8;
    padLook.name = "pad minor";
    ChordSamples pads;
    pads.minor7 = pads.minor = addElasticPad(s, t, padLook, ChordKind::Minor7, 805, 1500, 1.0);
    padLook.name = "pad major";
    pads.major7 = addElasticPad(s, t, padLook, ChordKind::Major7, 806, 1500, 1.0);
    padLook.name = "pad seventh";
    pads.major = addElasticPad(s, t, padLook, ChordKind::Dominant7, 807, 1500, 0.6);
    const int keys =
        addInstrument(s, panned(electricPiano(t, {32, 34, "e-piano", 8, 0.03}, 2.2), 90));
    const int flute = addInstrument(s, panned(fluteLead(t, {24, 40, "flute", 8, 0.02}, rng), 160));
    const int bells = addInstrument(s, panned(bell(t, {16, 26, "bells", 8, 0.02}, 1.5, rng), 200));
    const int crashIns = addElasticCymbal(s, t, "crash", 28, 150, 0.7, 0.2, 808, 2000, 0.6);
    addInstrument(s, xmw::Instrument{}); // an empty slot

    const std::string a = "Gm9 Ebmaj7 Cm7 D7";
    const std::string b = "Ebmaj7 Bbmaj7 Cm7 D7";
    MelodySpec m;
    // Liquid: a long-lined flute, low in its first theme.
    m.chromatic = 0.25;
    m.low = 57;
    m.high = 81;
    m.density = 0.3;
    m.legato = 1.0;
    m.motifBars = 1;
    m.leapChance = 0.15;
    Rng tuneRng(810);
    m.form = "A A' A c";
    const Line tuneA = melody(harmonyOf(a, g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    const Line tuneB = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    // The break: one trigger per beat, each starting at the step it names.
    auto breakPart = [&](Writer& w, const std::vector<int>& steps, int volume) {
        for (int bar = 0; bar < bars; ++bar) {
            for (int beat = 0; beat < 4; ++beat) {
                const int step = steps[static_cast<std::size_t>(bar * 4 + beat) % steps.size()];
                const int r = bar * g.bar() + beat * 4;
                w.note(r, Break, 48, brk, volume);
                if (step) w.effect(r, Break, fx::Offset, static_cast<std::uint8_t>(2 * step));
            }
        }
    };
    const std::vector<int> straight = {0, 4, 8, 12};
    const std::vector<int> chopped = {0, 4, 8, 12, 0, 4, 0, 12, 0, 4, 8, 12, 8, 12, 4, 12};
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 26, key, rng, 52), Release::KeyOff);
    };
    auto keysPart = [&](Writer& w, const Harmony& h) {
        place(w, Keys, keys, arpLine(h, 4, ArpShape::UpDown, 58, 74, 4, 30), Release::Ring);
    };
    auto flutePart = [&](Writer& w, const Line& line) {
        place(w, Lead, flute, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 6, 2, 0x33);
    };

    { // 0: intro: pads and keys, the ride, a crash swelling into the drums.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        chordHits(w, Pad, pads, h, g, 55, "", 32);
        keysPart(w, h);
        drumBars(w, Hats, g, 0, bars, {ride, 48}, "6...4...6...4...");
        w.note(3 * g.bar(), Fx, 36, crashIns, 30);
        for (int r = 3 * g.bar() + 1; r < 4 * g.bar(); ++r)
            w.effect(r, Fx, fx::VolumeSlide, 0x10);
    }
    auto section = [&](const std::string& chords, const std::vector<int>& steps, const Line* tune,
                       bool fill) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chords, g.bar());
        breakPart(w, steps, 48);
        drumBars(w, Drums, g, 0, bars, {kick, 48}, "9.........9.....");
        drumBars(w, Hats, g, 0, bars, {hat, 48}, "..5...5...5...5.");
        if (fill) {
            const int last = 3 * g.bar();
            for (int r = last + 8; r < last + 16; r += 2) {
                w.note(r, Drums, 50, snare, 30 + (r - last));
                w.extended(r, Drums, fx::Retrig, 1);
            }
        }
        bassPart(w, h);
        chordHits(w, Pad, pads, h, g, 55, "", 26);
        if (tune)
            flutePart(w, *tune);
        else
            keysPart(w, h);
        return w;
    };
    section(a, straight, nullptr, false); // 1
    section(b, straight, nullptr, true);  // 2
    section(a, straight, &tuneA, false);  // 3
    section(b, chopped, &tuneB, true);    // 4
    { // 5: breakdown: pads, bells and the break filtered to its hats, ending in a tape stop.
        Writer w = newPattern();
        const Harmony h = harmonyOf(b, g.bar());
        chordHits(w, Pad, pads, h, g, 55, "", 34);
        place(w, Lead, bells, tuneB, Release::Ring);
        drumBars(w, Hats, g, 0, bars, {ride, 48}, "6...4...6...4...");
        breakPart(w, straight, 30);
        // The last bar: one trigger, then the tape winds down.
        for (int r = 3 * g.bar() + 1; r < 4 * g.bar(); ++r)
            w.at(r, Break) = xmw::Cell{};
        for (int r = 3 * g.bar() + 1; r < 4 * g.bar(); ++r) {
            w.effect(r, Break, fx::PortaDown, 0x20);
            w.effect(r, Bass, fx::PortaDown, 0x10);
        }
        bassPart(w, h);
    }
    { // 6: drop: crash, chopped break, flute an octave up.
        Writer w = section(a, chopped, nullptr, false);
        w.note(0, Fx, 48, crashIns, 40);
        flutePart(w, transpose(tuneA, 0));
    }
    { // 7: chops with a stutter: the last beat of each bar held by a pattern delay.
        Writer w = section(b, chopped, &tuneB, false);
        for (int bar = 0; bar < bars; bar += 2)
            w.extended(bar * g.bar() + 12, Fx, fx::PatternDelay, 1);
    }
    { // 8: outro: pads and keys, the break thinning out.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        breakPart(w, {0, 0, 8, 8}, 36);
        chordHits(w, Pad, pads, h, g, 55, "", 30);
        keysPart(w, h);
        bassPart(w, h);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 3,
                       4, 5, 6, 2, 7, 1, 2, 3, 4, 6, 7, 8, 0};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {5, 36}, {8, 44}};
    s.mixGain = 0.869; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
