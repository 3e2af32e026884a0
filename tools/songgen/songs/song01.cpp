// "Rain on the Window": lo-fi hip hop in F minor. Tremolo e-piano chords strummed a little late,
// a tape-wobbling chord pad (its two ping-pong samples in instruments 7 and 8), a breathy
// flute, dusty drums swung with note delays, and vinyl crackle in the quiet parts.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Drums, Hats, Bass, Keys1, Keys2, Keys3, Lead, Pad };

// A chord pad whose loop runs forth and back between two turning points of the wave.
xmw::Instrument pingPongPad(const Target& t, const PadLook& look, ChordKind kind, Rng& rng) {
    xmw::Instrument ins = chordPad(t, look, kind, rng);
    xmw::Sample& s = ins.samples[0];
    Wave w(s.frames.begin(), s.frames.end());
    const auto n = static_cast<int>(w.size());
    const int start = turningPoint(w, n / 3, n / 8);
    const int end = turningPoint(w, n - 2, n / 8);
    s.loop = xmw::Loop::PingPong;
    s.typeOverride = 3; // both loop bits, as some trackers write a ping-pong loop
    s.loopStart = static_cast<std::uint32_t>(start);
    s.loopLength = static_cast<std::uint32_t>(end - start + 1);
    return ins;
}

} // namespace

Song song01() {
    Song s = songFor(1, {"Rain on the Window", "F minor", "lo-fi hip hop",
                         "intro, A, A', B, B', breakdown, A', outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 8363);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("F"), Mode::Minor);
    Rng rng(101);

    KickSpec kickSpec;
    kickSpec.startHz = 120;
    kickSpec.endHz = 48;
    kickSpec.decay = 0.2;
    kickSpec.click = 0.1;
    kickSpec.drive = 1.2;
    SnareSpec snareSpec;
    snareSpec.toneHz = 210;
    snareSpec.noiseDecay = 0.18;
    snareSpec.noiseHz = 2400;
    snareSpec.snap = 0.6;
    Rng dr(102);
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, kickSpec, dr), 64, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, snareSpec, dr), 52, "snare"), 120));
    const int hat = addInstrument(s, panned(drum(targetFor(s.facts.bpm, false, false, 11025),
                                                 hatWave(11025, 0.04, 0.3, dr), 36, "hat"),
                                            168));
    const int shaker = addInstrument(s, panned(drum(targetFor(s.facts.bpm, false, false, 11025),
                                                    shakerWave(11025, 0.05, dr), 30, "shaker"),
                                               92));
    ToneLook keysLook{32, 40, "e-piano", 8, 0.07};
    xmw::Instrument keysIns = electricPiano(t, keysLook, 2.5);
    const int keys = addInstrument(s, keysIns);
    const int bass = addInstrument(s, fingerBass(t, {128, 54, "bass", 8, 0.15}, 1.4, rng));
    PadLook padLook;
    padLook.period = 32;
    padLook.loopCycles = 2;
    padLook.voices = 1;
    padLook.cutoff = 5;
    padLook.attack = 0.5;
    padLook.release = 1.0;
    padLook.sustain = 52;
    padLook.volume = 30;
    padLook.bits = 8;
    padLook.name = "pad minor seventh";
    const int padMinor =
        addInstrument(s, panned(pingPongPad(t, padLook, ChordKind::Minor7, rng), 150));
    padLook.name = "pad major seventh";
    const int padMajor7 =
        addInstrument(s, panned(pingPongPad(t, padLook, ChordKind::Major7, rng), 150));
    padLook.name = "pad major";
    const int padMajor = addInstrument(s, panned(chordPad(t, padLook, ChordKind::Major, rng), 150));
    const int flute = addInstrument(s, panned(fluteLead(t, {24, 44, "flute", 8, 0.03}, rng), 104));
    // Vinyl crackle: hiss with sparse pops, looped, as long as the budget allows.
    auto crackleSample = [](std::uint32_t frames) {
        Rng r(103);
        const auto n = static_cast<int>(frames);
        Wave w = noise(n, r);
        filter(w, lowpass(0.12, 0.7));
        scale(w, 0.15);
        for (int k = 0; k < n; ++k) {
            if (r.chance(0.002)) {
                const double size = r.range(0.4, 1.0);
                const double pop = r.chance(0.5) ? size : -size;
                for (int j = 0; j < 6 && k + j < n; ++j)
                    w[static_cast<std::size_t>(k + j)] += pop * (1.0 - j / 6.0);
            }
        }
        const int fade = std::min(200, n / 4);
        crossfadeLoop(w, fade, n - fade, fade);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.loop = xmw::Loop::Forward;
        spec.loopStart = static_cast<std::uint32_t>(fade);
        spec.loopLength = static_cast<std::uint32_t>(n - fade);
        spec.tuning = tuneForRate(11025, false);
        spec.volume = 20;
        spec.panning = 128;
        spec.name = "vinyl";
        return toSample(w, spec);
    };
    const int vinyl =
        addElastic(s, instrumentOf(crackleSample(2000), "vinyl"), 0, crackleSample, 2000);
    const int rim = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 40, "rim"), 140));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.perc = {shaker, 48};
    kit.tomHigh = {snare, 53};
    kit.tomLow = {snare, 46};
    kit.kickChannel = Drums;
    kit.snareChannel = Drums;
    kit.hatChannel = Hats;

    const std::string chordsA = "Fm9 Dbmaj7 Bbm7 C7";
    const std::string chordsB1 = "Dbmaj7 Cm7 Bbm7 Ebm7,Ab7";
    const std::string chordsB2 = "Dbmaj7 Cm7 Bbm7 C7";

    // The flute's tunes: eight bars over A twice, eight over B.
    MelodySpec tune;
    // Lo-fi: a flute that bends toward the chord with chromatic approaches.
    tune.chromatic = 0.45;
    tune.low = 57;
    tune.high = 77;
    tune.density = 0.3;
    tune.restChance = 0.3;
    tune.syncopation = 0.5;
    tune.motifBars = 2;
    tune.form = "A A' A c";
    tune.volume = 44;
    tune.leapChance = 0.12;
    Rng tuneRng(110);
    const Line tuneA = melody(harmonyOf(chordsA + " " + chordsA, g.bar()), key, g, tune, tuneRng);
    tune.form = "B B' A c";
    tune.density = 0.4;
    const Line tuneB = melody(harmonyOf(chordsB1 + " " + chordsB2, g.bar()), key, g, tune, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };

    // Late, strummed e-piano chords with a slow tremolo while they ring.
    auto keysPart = [&](Writer& w, const Harmony& h, const std::string& rhythm, bool tremolo) {
        ChordPart part = chordPart({Keys1, Keys2, Keys3}, keys, 53, 68, 44);
        part.rhythm = rhythm;
        part.strumTicks = 1;
        chords(w, h, g, part);
        if (!tremolo) return;
        for (int ch : {Keys1, Keys2, Keys3})
            for (int r = 0; r < w.rows(); ++r)
                if (!w.hasNote(r, ch)) w.effect(r, ch, fx::Tremolo, 0x42);
    };
    // The pad: one chord sample per change, wobbling like old tape.
    auto padPart = [&](Writer& w, const Harmony& h, int volume) {
        for (const auto& [row, c] : h.changes) {
            const std::string& q = c.symbol;
            int ins = padMajor;
            if (q.find("maj7") != std::string::npos) {
                ins = padMajor7;
            } else if (q.find('m') != std::string::npos) {
                ins = padMinor;
            }
            w.note(row, Pad, 41 + pc(c.root - 41), ins, volume);
        }
        for (int r = 0; r < w.rows(); ++r) {
            if (w.hasNote(r, Pad)) continue;
            if (r % 8 == 2 || r % 8 == 3) w.effect(r, Pad, fx::ExtraFine, 0x13);
            if (r % 8 == 6 || r % 8 == 7) w.effect(r, Pad, fx::ExtraFine, 0x23);
        }
    };
    // Boom-bap with the off-beat hats pushed late by note delays.
    auto drums = [&](Writer& w, int energy, Fill fill) {
        groove(w, g, kit, Groove::Breakbeat, 0, bars, energy, fill);
        for (int r = 2; r < w.rows(); r += 4)
            if (w.hasNote(r, Hats)) w.extended(r, Hats, fx::NoteDelay, 3);
    };
    auto bassPart = [&](Writer& w, const Harmony& h, BassStyle style) {
        place(w, Bass, bass, bassLine(h, g, style, 29, key, rng), Release::KeyOff);
    };
    auto crackle = [&](Writer& w, int channel, int volume) {
        w.note(0, channel, 48, vinyl, volume);
    };

    // 0: intro.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chordsA, g.bar());
        crackle(w, Lead, 30);
        keysPart(w, h, "9...............", true);
        padPart(w, h, 26);
        place(w, Bass, bass,
              slice(bassLine(h, g, BassStyle::Whole, 29, key, rng), 2 * g.bar(), 4 * g.bar()),
              Release::KeyOff);
        drumBars(w, Hats, g, 2, 2, kit.perc, "..4...4...4...4.");
        w.note(3 * g.bar() + 14, Drums, 48, snare, 30);
    }
    // 1, 2: A, the flute's first tune; 6 repeats 2 after the breakdown.
    for (int half = 0; half < 2; ++half) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chordsA, g.bar());
        drums(w, half + 1, half ? Fill::SnareRoll : Fill::None);
        bassPart(w, h, BassStyle::Syncopated);
        keysPart(w, h, "9.....6.........", false);
        padPart(w, h, 18);
        const Line part = slice(tuneA, half * bars * g.bar(), (half + 1) * bars * g.bar());
        place(w, Lead, flute, part, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, part, 6, 3, 0x32);
    }
    // 3, 4: B.
    for (int half = 0; half < 2; ++half) {
        Writer w = newPattern();
        const Harmony h = harmonyOf(half ? chordsB2 : chordsB1, g.bar());
        drums(w, 2, half ? Fill::Toms : Fill::None);
        bassPart(w, h, BassStyle::RootFifth);
        keysPart(w, h, "9.......6.......", false);
        padPart(w, h, 20);
        const Line part = slice(tuneB, half * bars * g.bar(), (half + 1) * bars * g.bar());
        place(w, Lead, flute, part, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, part, 6, 3, 0x32);
    }
    // 5: breakdown, rim and shaker, the crackle back, the flute's tune an octave down on keys.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chordsB2, g.bar());
        drumBars(w, Drums, g, 0, bars, {rim, 48}, "....7.......7...");
        drumBars(w, Hats, g, 0, bars, kit.perc, "..4...4...4...4.");
        bassPart(w, h, BassStyle::Whole);
        padPart(w, h, 26);
        crackle(w, Lead, 30);
        place(w, Keys1, keys, transpose(slice(tuneB, 0, bars * g.bar()), -12), Release::KeyOff);
        keysPart(w, h, "9...............", true);
    }
    // 6: outro, back down to the intro's chords; the drums stop before the loop starts again.
    {
        Writer w = newPattern();
        const Harmony h = harmonyOf(chordsA, g.bar());
        groove(w, g, kit, Groove::Breakbeat, 0, 2, 1, Fill::Stop);
        bassPart(w, h, BassStyle::Whole);
        keysPart(w, h, "9.......6.......", true);
        padPart(w, h, 24);
        place(w, Lead, flute, transpose(slice(tuneA, 4 * g.bar(), 8 * g.bar()), 0),
              Release::KeyOff);
        for (int r = 2 * g.bar(); r < 4 * g.bar(); ++r)
            if (!w.hasNote(r, Lead)) w.effect(r, Lead, fx::VolumeSlide, 0x01);
    }
    s.module.orders = {0, 1, 2, 3, 4, 5, 2, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {2, 56}, {5, 36}, {6, 44}};
    s.mixGain = 1.216; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
