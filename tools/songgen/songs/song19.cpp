// "Clockwork": electro-techno in E minor on four Amiga-period channels. An acid bass that
// slides between notes (tone portamento) and darkens when it starts later in its filter sweep
// (sample offset); chord stabs cut short; a ticking cowbell section; a pattern-delay stutter.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {

enum Channel { Drums, Bass, Stabs, Lead };

// A sixteen-step acid phrase over the chord roots: notes, slides into the next note, accents.
struct AcidStep {
    bool on = false;
    int interval = 0; // above the root
    bool slide = false;
    bool accent = false;
};

std::vector<AcidStep> acidPhrase(Rng& rng) {
    std::vector<AcidStep> steps(32);
    static const int intervals[] = {0, 0, 0, 12, 12, 3, 7, 10};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        AcidStep& s = steps[k];
        s.on = k % 4 == 0 || rng.chance(0.55);
        s.interval = k % 8 == 0 ? 0 : intervals[rng.below(8)];
        s.accent = k % 4 == 0 || rng.chance(0.2);
        s.slide = k > 0 && steps[k - 1].on && s.on && rng.chance(0.25);
    }
    return steps;
}

} // namespace

Song song19() {
    Song s = songFor(
        19, {"Clockwork", "E minor", "electro-techno",
             "intro, groove A ×2, B, clock, break, drop, A, B, stutter, drop, B, clock, outro"});
    const Target t = targetFor(s.facts.bpm, true, false, 11025);
    const Grid g{4, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("E"), Mode::Minor);
    Rng rng(1901);

    Rng dr(1902);
    KickSpec k;
    k.startHz = 170;
    k.endHz = 48;
    k.decay = 0.22;
    k.drive = 2.2;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.14, dr), 50, "clap"), 116));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.7, dr), 32, "hat"), 176));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.12, 0.7, dr), 26, "open hat"), 176));
    const int acid = addInstrument(s, panned(acidBass(t, {64, 50, "acid", 8, 0.6}, 0.6, rng), 112));
    PadLook stab;
    stab.period = 32;
    stab.frames = 1400;
    stab.cutoff = 3;
    stab.volume = 40;
    stab.bits = 8;
    stab.name = "stab minor";
    ChordSamples stabs;
    stabs.minor = addInstrument(s, panned(chordStab(t, stab, ChordKind::Minor, rng), 80));
    stab.name = "stab major";
    stabs.major = addInstrument(s, panned(chordStab(t, stab, ChordKind::Major, rng), 80));
    const int lead =
        addInstrument(s, panned(chipTone(t, {32, 32, "square lead", 8, -1, 0, 0, 64, 0.8},
                                         Shape::Square, adsr(0.005, 0.3, 40, 0.0)),
                                180));
    const int cowbell =
        addInstrument(s, panned(drum(t, cowbellWave(t.drumRate, 0.12), 30, "cowbell"), 200));
    const int rim = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 34, "rim"), 60));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 110, 0.18, dr), 48, "tom"), 140));
    const int blip =
        addInstrument(s, panned(chipTone(t, {16, 30, "blip", 8}, Shape::Sine, strike(0.25)), 60));
    auto sweepSample = [t](std::uint32_t frames) {
        Rng r(1903);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 30;
        spec.name = "riser";
        return toSample(sweepWave(t.drumRate, static_cast<int>(frames), true, r), spec);
    };
    const int riser =
        addElastic(s, instrumentOf(sweepSample(3000), "riser"), 0, sweepSample, 3000, 1.0);
    auto crashSample = [t](std::uint32_t frames) {
        Rng r(1904);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, true);
        spec.volume = 36;
        spec.panning = 150;
        spec.name = "crash";
        return toSample(cymbalWave(t.drumRate, static_cast<int>(frames), 0.7, 0.2, r), spec);
    };
    const int crashIns =
        addElastic(s, instrumentOf(crashSample(5000), "crash"), 0, crashSample, 5000, 2.0);

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {clap, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = kit.crashChannel = Drums;

    Rng acidRng(1910);
    const std::vector<AcidStep> phrase = acidPhrase(acidRng);
    // The acid line: `darkness` 0..15 picks how far into the sweep unaccented notes start.
    auto acidPart = [&](Writer& w, const Harmony& h, int darkness) {
        for (int r = 0; r < w.rows(); ++r) {
            const AcidStep& st = phrase[static_cast<std::size_t>(r % 32)];
            if (!st.on) {
                if (r > 0 && phrase[static_cast<std::size_t>((r + 31) % 32)].on) w.keyOff(r, Bass);
                continue;
            }
            const int root = h.at(r).bassIn(28);
            const int p = root + st.interval;
            if (st.slide) {
                w.note(r, Bass, p, 0);
                w.effect(r, Bass, fx::TonePorta, 0x30);
                continue;
            }
            w.note(r, Bass, p, acid, st.accent ? 56 : 38);
            const int offset = st.accent ? darkness / 2 : darkness;
            if (offset > 0) w.effect(r, Bass, fx::Offset, static_cast<std::uint8_t>(offset));
        }
    };
    auto stabPart = [&](Writer& w, const Harmony& h, const std::string& rhythm) {
        chordHits(w, Stabs, stabs, h, g, 52, rhythm, 44);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Stabs)) w.extended(r, Stabs, fx::NoteCut, 3);
    };
    MelodySpec m;
    // Techno: a hook that repeats its notes, in the key.
    m.repeatChance = 0.45;
    m.chromatic = 0.15;
    m.low = 57;
    m.high = 79;
    m.density = 0.4;
    m.motifBars = 1;
    m.form = "A A' A c";
    m.leapChance = 0.1;
    Rng tuneRng(1920);
    const Line hookA = melody(harmonyOf("Em Em C D", g.bar()), key, g, m, tuneRng);
    // Where the hook comes back, it keeps its first two bars and answers them anew; B has a
    // tune of its own over its chords, answered anew when it returns.
    Rng answerRng(1921);
    const Line hookC =
        answered(hookA, melody(harmonyOf("Em Em C D", g.bar()), key, g, m, answerRng), 2 * g.bar());
    const Line hookD =
        answered(hookA, melody(harmonyOf("Em Em C D", g.bar()), key, g, m, answerRng), g.bar());
    m.form = "B B' B c";
    const Line hookB = melody(harmonyOf("Am Am C B", g.bar()), key, g, m, answerRng);
    const Line hookB2 =
        answered(hookB, melody(harmonyOf("Am Am C B", g.bar()), key, g, m, answerRng), 2 * g.bar());
    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    const Harmony groundA = harmonyOf("Em Em C D", g.bar());
    const Harmony groundB = harmonyOf("Am Am C B", g.bar());

    { // 0: intro, kick and hats under a dark acid line.
        Writer w = newPattern();
        drumBars(w, Drums, g, 0, bars, kit.kick, "9...9...9...9...");
        drumBars(w, Drums, g, 0, bars, kit.hat, "..5...5...5...5.");
        acidPart(w, groundA, 14);
    }
    for (int v = 0; v < 2; ++v) { // 1, 2: groove A; the lead joins the second time
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 1 + v, v ? Fill::SnareRoll : Fill::None);
        acidPart(w, groundA, v ? 6 : 10);
        stabPart(w, groundA, "..9...9...9...9.");
        if (v) place(w, Lead, lead, hookA, Release::KeyOff);
    }
    { // 3: B.
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, Fill::Toms);
        acidPart(w, groundB, 4);
        stabPart(w, groundB, "9.....9...9.....");
        place(w, Lead, lead, hookB, Release::KeyOff);
    }
    { // 4: break: no kick, stabs retriggered quieter and quieter, the riser climbing.
        Writer w = newPattern();
        const Harmony h = harmonyOf("C C D D", g.bar());
        chordHits(w, Stabs, stabs, h, g, 52, "9.......9.......", 44);
        for (int r = 0; r < w.rows(); ++r)
            if (w.hasNote(r, Stabs)) w.effect(r, Stabs, fx::Retrigger, 0x63);
        drumBars(w, Drums, g, 0, bars, kit.hat, "..5...5...5...5.");
        w.note(0, Bass, 36, riser, 30);
        for (int r = 1; r < 2 * g.bar(); r += 2)
            w.effect(r, Bass, fx::PortaUp, 0x02);
        w.note(2 * g.bar(), Bass, 40, riser, 40);
        for (int r = 2 * g.bar() + 1; r < 4 * g.bar(); ++r)
            w.effect(r, Bass, fx::PortaUp, 0x03);
        place(w, Lead, blip, arpLine(h, 2, ArpShape::Up, 60, 79, 1), Release::Ring);
    }
    for (int v = 0; v < 2; ++v) { // 5, 6: the drop, then A with a tom fill
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, v ? Fill::Toms : Fill::SnareRoll);
        if (v == 0) crash(w, kit, 0, 56);
        acidPart(w, groundA, v ? 2 : 0);
        stabPart(w, groundA, v ? "..9..9....9..9.." : "..9...9...9...9.");
        const Line& tune = v ? hookC : hookD;
        place(w, Lead, lead, tune, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, tune, 4, 1, 0x42);
    }
    { // 7: B again, darker: its tune answered anew, an octave down.
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 1, Fill::None);
        acidPart(w, groundB, 8);
        stabPart(w, groundB, "..9...9...9...9.");
        place(w, Lead, lead, transpose(hookB2, -12), Release::KeyOff);
    }
    { // 8: outro, the kick and the acid line alone, fading.
        Writer w = newPattern();
        drumBars(w, Drums, g, 0, bars, kit.kick, "9...9...9...9...");
        drumBars(w, Drums, g, 0, bars, kit.hat, "..4...4...4...4.");
        acidPart(w, groundA, 12);
        for (int r = 2 * g.bar(); r < w.rows(); r += 4)
            if (!w.hasEffect(r, Bass)) w.volume(r, Bass, vc::fineDown(2));
    }
    { // 9: clock: cowbell and rim ticking, blips, bass pulse.
        Writer w = newPattern();
        drumBars(w, Drums, g, 0, bars, kit.kick, "9.......9.......");
        drumBars(w, Drums, g, 0, bars, {rim, 48}, "..6...6...6...6.");
        drumBars(w, Stabs, g, 0, bars, {cowbell, 48}, "5.3.5.3.5.3.5.3.");
        drumBars(w, Stabs, g, 0, bars, {cowbell, 55}, "");
        acidPart(w, groundA, 10);
        place(w, Lead, blip, arpLine(groundA, 2, ArpShape::UpDown, 60, 79, 1), Release::Ring);
    }
    { // 10: stutter: every bar's last beat held by pattern delays.
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 2, Fill::None);
        acidPart(w, groundB, 6);
        stabPart(w, groundB, "9...............");
        // B's opening at half speed over the held beats.
        place(w, Lead, lead, fitToChords(augmented(hookB, 0, 2 * g.bar(), 2), groundB, 4),
              Release::KeyOff);
        for (int b = 0; b < bars; ++b)
            w.extended(b * g.bar() + 12, Lead, fx::PatternDelay, 1);
        for (int r = 0; r < w.rows(); r += 4)
            if (w.hasNote(r, Drums) && w.at(r, Drums).instrument == hat)
                w.extended(r, Drums, fx::Retrig, 3);
    }
    { // 11: turnaround into the intro: the groove drops to kick and hats.
        Writer w = newPattern();
        groove(w, g, kit, Groove::FourFloor, 0, bars, 0, Fill::Stop);
        acidPart(w, groundA, 12);
        stabPart(w, groundA, "9...............");
    }
    s.module.orders = {0, 1, 2, 3, 9, 4, 5, 6, 7, 10, 5, 3, 9, 8, 11};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {4, 36}, {8, 44}, {11, 50}};
    s.mixGain = 0.676; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
