// "Northern Lights": ambient trance in F-sharp minor on four Amiga-period channels. Whole chords
// of choir and strings in single long samples, gated with tremor in the breakdown; a pluck
// arpeggio panned across the field with panning slides; a bell whose echo is in its sample.
#include "dmath.h"
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Drums, Bass, Pad, Arp };

// A chord pad filling `frames`: the loop holds as many base cycles as fit.
xmw::Sample padOfLength(const Target& t, PadLook look, ChordKind kind, int multiple,
                        std::uint64_t seed, std::uint32_t frames) {
    Rng r(seed);
    look.loopCycles = std::max(1, static_cast<int>(frames) / (look.period * multiple));
    look.frames = static_cast<int>(frames);
    return chordPad(t, look, kind, r).samples[0];
}

} // namespace

Song song20() {
    Song s =
        songFor(20, {"Northern Lights", "F-sharp minor", "ambient trance",
                     "intro ×2, A ×2, B ×2, breakdown ×2, drop ×2, C ×2, twice over, outro ×2"});
    const Target t = targetFor(s.facts.bpm, true, false, 16726);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("F#"), Mode::Minor);
    Rng rng(2001);

    Rng dr(2002);
    KickSpec k;
    k.startHz = 160;
    k.endHz = 46;
    k.decay = 0.32;
    k.drive = 1.8;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.22, dr), 44, "clap"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.5, dr), 30, "hat"), 170));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.2, 0.5, dr), 26, "open hat"), 170));
    const int bass = addInstrument(s, synthBass(t, {128, 50, "bass", 8, 0.08}, 4, 0.2, 0.5, rng));

    PadLook choirLook;
    choirLook.period = 48;
    choirLook.voices = 3;
    choirLook.spread = 9;
    choirLook.shape = Shape::Custom;
    choirLook.partials = choirPartials();
    choirLook.attack = 0.6;
    choirLook.release = 1.2;
    choirLook.volume = 38;
    choirLook.bits = 8;
    choirLook.name = "choir minor";
    PadLook stringLook = choirLook;
    stringLook.shape = Shape::Saw;
    stringLook.partials.clear();
    stringLook.cutoff = 6;
    stringLook.spread = 12;
    stringLook.attack = 0.3;
    stringLook.name = "strings minor";
    ChordSamples choirs, strings;
    auto elasticPad = [&](PadLook look, ChordKind kind, int multiple, std::uint64_t seed,
                          std::uint32_t least) {
        return addElastic(
            s, panned(chordPad(t, look, kind, rng), 128), 0,
            [t, look, kind, multiple, seed](std::uint32_t n) {
                return padOfLength(t, look, kind, multiple, seed, n);
            },
            least, 1.0);
    };
    choirs.minor = elasticPad(choirLook, ChordKind::Minor, 10, 2010, 9000);
    choirLook.name = "choir major";
    choirs.major = elasticPad(choirLook, ChordKind::Major, 4, 2011, 9000);
    strings.minor = elasticPad(stringLook, ChordKind::Minor, 10, 2012, 9000);
    stringLook.name = "strings major";
    strings.major = elasticPad(stringLook, ChordKind::Major, 4, 2013, 9000);
    // The choirs sway slowly from side to side with a looping panning envelope.
    for (int ins : {choirs.minor, choirs.major}) {
        EnvelopeSpec sway;
        sway.points = {{0.0, 32}, {2.0, 44}, {4.0, 20}, {6.0, 32}};
        sway.loopStart = 0;
        sway.loopEnd = 3;
        s.module.instruments[static_cast<std::size_t>(ins - 1)].panning = envelope(sway, t.tps);
    }
    const int pluck = addInstrument(s, synthPluck(t, {32, 40, "pluck", 8, 0.12}, 0.7, rng));
    const int lead =
        addInstrument(s, panned(sawLead(t, {32, 40, "lead", 8, 0.05}, 2, 6, 10, rng), 150));
    // Bell with its echo baked in: three repeats a dotted eighth apart at A-4.
    Wave bellWave;
    {
        Rng r(2003);
        Tone tone =
            struckTone(32, {{1, 1.0, 100}, {2, 0.4, 1.0}, {2.76, 0.35, 0.5}, {5.4, 0.2, 0.3}},
                       32 * pitchHz(69), 1200, 0.0, r);
        const int total = 10000;
        bellWave.resize(total);
        for (int n = 0; n < total; ++n) {
            const int i =
                n < tone.loopStart ? n : tone.loopStart + (n - tone.loopStart) % tone.loopLength;
            bellWave[static_cast<std::size_t>(n)] =
                tone.wave[static_cast<std::size_t>(i)] * dm::exp(-3.5 * n / total);
        }
        bakeEcho(bellWave, 32 * 880 * 3 / 8, 0.45, 3);
        fadeOutTail(bellWave, 1500);
    }
    SampleSpec bs;
    bs.sixteenBit = false;
    bs.tuning = tuneForPeriod(32, true);
    bs.volume = 40;
    bs.panning = 96;
    bs.name = "echo bell";
    const int bellIns = addInstrument(s, instrumentOf(toSample(bellWave, bs), "echo bell"));
    auto crashSample = [t](std::uint32_t frames) {
        Rng r(2004);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 34;
        spec.panning = 150;
        spec.name = "crash";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.7, 0.2, r), spec);
    };
    const int crashIns =
        addElastic(s, instrumentOf(crashSample(12000), "crash"), 0, crashSample, 12000, 0.5);
    // Instrument 15 keeps an empty sample slot with its loop flag set: nothing plays it.
    {
        xmw::Sample empty;
        empty.loop = xmw::Loop::Forward;
        empty.name = "(empty)";
        xmw::Instrument placeholder = instrumentOf(empty, "(empty)");
        while (s.module.instruments.size() < 14)
            addInstrument(s, xmw::Instrument{});
        addInstrument(s, placeholder);
    }
    auto sweepSample = [t](std::uint32_t frames) {
        Rng r(2005);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 30;
        spec.name = "riser";
        return toSample(sweepWave(t.drumRate, static_cast<int>(frames), true, r), spec);
    };
    const int riser =
        addElastic(s, instrumentOf(sweepSample(6000), "riser"), 0, sweepSample, 6000, 0.2);
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.06, dr), 26, "shaker"), 80));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {clap, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.perc = {shaker, 48};
    kit.tomHigh = {clap, 55};
    kit.tomLow = {clap, 50};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    const Harmony a = harmonyOf("F#m D A E", g.bar());
    const Harmony b = harmonyOf("Bm D A E", g.bar());
    const Harmony c = harmonyOf("D E C#m F#m", g.bar());
    MelodySpec m;
    // Ambient trance: long notes that repeat, in the key.
    m.repeatChance = 0.35;
    m.chromatic = 0.05;
    m.low = 54;
    m.high = 78;
    m.density = 0.35;
    m.motifBars = 2;
    m.legato = 1.0;
    m.leapChance = 0.15;
    Rng tuneRng(2020);
    m.form = "A A' A c";
    const Line tuneA = melody(harmonyOf("F#m D A E F#m D A E", g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    m.density = 0.45;
    const Line tuneC = melody(harmonyOf("D E C#m F#m D E C#m F#m", g.bar()), key, g, m, tuneRng);
    // Where a half of a tune comes back, it keeps its opening and answers it anew: B's second
    // time (its last two bars), and on the second pass the drop's and C's second halves.
    Rng answerRng(2021);
    MelodySpec mA = m;
    mA.form = "A A' A c";
    mA.density = 0.35;
    const Harmony tuneAHarmony = harmonyOf("F#m D A E F#m D A E", g.bar());
    const Line tuneB2 =
        answered(tuneA, melody(tuneAHarmony, key, g, mA, answerRng), bars * g.bar() + 2 * g.bar());
    const Line tuneA2 =
        answered(tuneA, melody(tuneAHarmony, key, g, mA, answerRng), bars * g.bar());
    const Line tuneC2 =
        answered(tuneC, melody(harmonyOf("D E C#m F#m D E C#m F#m", g.bar()), key, g, m, answerRng),
                 bars * g.bar());

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    // The arpeggio drifts across the stereo field, right then left, bar by bar.
    auto arpPart = [&](Writer& w, const Harmony& h, ArpShape shape) {
        place(w, Arp, pluck, arpLine(h, 2, shape, 52, 79, 2, 34), Release::Ring);
        for (int r = 0; r < w.rows(); ++r) {
            if (w.hasNote(r, Arp)) continue;
            w.effect(r, Arp, fx::PanSlide, (r / g.bar()) % 2 ? 0x06 : 0x60);
        }
    };
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Arp, lead, line, Release::KeyOff);
        vibratoOnLongNotes(w, Arp, line, 6, 3, 0x34);
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Offbeat8, 30, key, rng, 48),
              Release::KeyOff);
    };

    { // 0, 1: intro: choir and arpeggio, then kick and hats.
        Writer w = newPattern();
        chordHits(w, Pad, choirs, a, g, 54, "", 40);
        arpPart(w, a, ArpShape::Up);
        Writer w1 = newPattern();
        chordHits(w1, Pad, choirs, a, g, 54, "", 40);
        arpPart(w1, a, ArpShape::UpDown);
        drumBars(w1, Drums, g, 0, bars, kit.kick, "9...9...9...9...");
        drumBars(w1, Drums, g, 0, bars, kit.hat, "..5...5...5...5.");
    }
    for (int v = 0; v < 2; ++v) { // 2, 3: A
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 1 + v, v ? Fill::SnareRoll : Fill::None);
        bassPart(w, a);
        chordHits(w, Pad, strings, a, g, 54, "", 34);
        if (v == 0)
            arpPart(w, a, ArpShape::Up);
        else
            leadPart(w, slice(tuneA, 0, bars * g.bar()));
    }
    for (int v = 0; v < 2; ++v) { // 4, 5: B, the tune's second half
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, v ? Fill::Build : Fill::None);
        bassPart(w, b);
        chordHits(w, Pad, choirs, b, g, 54, "", 36);
        leadPart(w, slice(v ? tuneB2 : tuneA, bars * g.bar(), 2 * bars * g.bar()));
    }
    { // 6: breakdown: the choir gated in sixteenths (tremor), the echo bell.
        Writer w = newPattern();
        chordHits(w, Pad, choirs, c, g, 54, "", 44);
        for (int r = 0; r < w.rows(); ++r)
            w.effect(r, Pad, fx::Tremor, 0x22);
        place(w, Arp, bellIns,
              {{0, 8, 73},
               {8, 8, 76},
               {16, 8, 76},
               {24, 8, 71},
               {32, 8, 73},
               {40, 8, 69},
               {48, 16, 68}},
              Release::Ring);
        drumBars(w, Drums, g, 0, bars, kit.perc, "..4...4...4...4.");
    }
    { // 7: build: snare roll rising, the riser, the choir swelling.
        Writer w = newPattern();
        chordHits(w, Pad, strings, c, g, 54, "", 24);
        for (int r = 1; r < w.rows(); ++r)
            if (!w.hasNote(r, Pad)) w.volume(r, Pad, vc::slideUp(1));
        w.note(0, Arp, 48, riser, 36);
        roll(w, Drums, kit.snare, 0, 2 * g.bar(), 4, 16, 36);
        roll(w, Drums, kit.snare, 2 * g.bar(), 3 * g.bar(), 2, 36, 48);
        roll(w, Drums, kit.snare, 3 * g.bar(), 4 * g.bar(), 1, 48, 62);
    }
    auto dropPattern = [&](int v, const Line& tune) {
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, v ? Fill::SnareRoll : Fill::None);
        if (v == 0) crash(w, kit, 0, 56);
        bassPart(w, a);
        chordHits(w, Pad, choirs, a, g, 54, "9.....9.....9...", 40);
        leadPart(w, slice(tune, v * bars * g.bar(), (v + 1) * bars * g.bar()));
    };
    for (int v = 0; v < 2; ++v) // 8, 9: drop
        dropPattern(v, tuneA);
    auto cPattern = [&](int v, const Line& tune) {
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, v ? Fill::Toms : Fill::None);
        bassPart(w, c);
        chordHits(w, Pad, strings, c, g, 54, "", 36);
        leadPart(w, slice(tune, v * bars * g.bar(), (v + 1) * bars * g.bar()));
    };
    for (int v = 0; v < 2; ++v) // 10, 11: C
        cPattern(v, tuneC);
    { // 12, 13: outro, thinning back to choir and arpeggio.
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 0, Fill::None);
        bassPart(w, a);
        chordHits(w, Pad, choirs, a, g, 54, "", 38);
        arpPart(w, a, ArpShape::Down);
        Writer w1 = newPattern();
        chordHits(w1, Pad, choirs, a, g, 54, "", 36);
        arpPart(w1, a, ArpShape::Up);
        drumBars(w1, Drums, g, 0, 2, kit.kick, "9...9...9...9...");
        drumBars(w1, Drums, g, 0, bars, kit.hat, "..4...4...4...4.");
    }
    dropPattern(1, tuneA2); // 14: the second drop's second half
    cPattern(1, tuneC2);    // 15: the second C's second half
    while (static_cast<int>(s.module.patterns.size()) < s.facts.patterns)
        s.module.addPattern(64).packing = xmw::Packing::NoData;
    s.module.orders = {0, 1, 2, 3, 4, 5, 6, 7,  8,  9,  10, 11,
                       2, 3, 4, 5, 6, 7, 8, 14, 10, 15, 12, 13};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 50}, {6, 36}, {7, 50}, {12, 44}, {13, 44}};
    s.mixGain = 1.149; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
