// "Deep Shift": deep house in F minor on ten channels (the image carries two bytes after its
// module). Minor-ninth chord stabs that drift across the stereo field (panning slides), swung
// hats choked short, an off-beat sub bass, and a sung "ah" chopped by starting it at different
// offsets.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Clap, Hat, Open, Bass, Stab, Vocal, Pad, Lead, Fx };
} // namespace

Song song10() {
    Song s = songFor(10, {"Deep Shift", "F minor", "deep house",
                          "intro, groove ×3, B ×2, groove ×2, breakdown, build, drop ×2, B ×2, "
                          "drop ×2, groove ×2, outro ×2"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("F"), Mode::Minor);
    Rng rng(1001);

    Rng dr(1002);
    KickSpec k;
    k.startHz = 130;
    k.endHz = 46;
    k.decay = 0.2;
    k.drive = 1.7;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 64, "kick"));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.16, dr), 38, "clap"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.05, 0.3, dr), 26, "hat"), 180));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.12, 0.3, dr), 22, "open hat"), 76));
    const int bass = addInstrument(s, subBass(t, {128, 58, "sub bass", 8}));
    PadLook stab;
    stab.period = 32;
    stab.cutoff = 3;
    stab.volume = 36;
    stab.bits = 8;
    stab.frames = 1600;
    stab.name = "stab minor";
    ChordSamples stabs;
    stabs.minor7 = stabs.minor = addInstrument(s, chordStab(t, stab, ChordKind::Minor7, rng));
    stab.name = "stab major";
    stabs.major7 = stabs.major = addInstrument(s, chordStab(t, stab, ChordKind::Major7, rng));
    // A sung "ah" with a slow swell: started later (sample offset), it enters already open.
    auto vocalOf = [](std::uint32_t frames) {
        Rng r(1003);
        ToneSpec spec;
        spec.period = 48;
        spec.shape = Shape::Custom;
        spec.partials = choirPartials();
        spec.voices = 2;
        spec.spreadCents = 8;
        spec.loopCycles = 72;
        spec.attackFrames = static_cast<int>(frames) - 48 * 72;
        spec.cutoff = 3;
        spec.attackCutoff = 12;
        Tone tone = makeTone(spec, r);
        for (int i = 0; i < tone.loopStart; ++i)
            tone.wave[static_cast<std::size_t>(i)] *= std::min(1.0, i / 2000.0);
        xmw::Sample smp = toneSample(tone, false, false, 34, "ah");
        smp.panning = 150;
        return smp;
    };
    const int vocal = addElastic(s, instrumentOf(vocalOf(5000), "ah"), 0, vocalOf, 5000, 1.0);
    PadLook padLook;
    padLook.period = 32;
    padLook.voices = 2;
    padLook.spread = 8;
    padLook.cutoff = 4;
    padLook.attack = 0.8;
    padLook.release = 1.0;
    padLook.volume = 26;
    padLook.bits = 8;
    padLook.name = "pad minor";
    ChordSamples pads;
    pads.minor7 = pads.minor = addElasticPad(s, t, padLook, ChordKind::Minor7, 1004, 2000, 0.6);
    padLook.name = "pad major";
    pads.major7 = pads.major = addElasticPad(s, t, padLook, ChordKind::Major7, 1005, 2000, 0.6);
    const int pluck =
        addInstrument(s, panned(synthPluck(t, {24, 30, "pluck", 8, 0.06}, 0.5, rng), 100));
    const int shaker =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.05, dr), 20, "shaker"), 200));
    const int rim = addInstrument(s, panned(drum(t, rimWave(t.drumRate, dr), 28, "rim"), 56));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {clap, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.perc = {shaker, 48};
    kit.tomHigh = {rim, 55};
    kit.tomLow = {rim, 50};
    kit.kickChannel = Kick;
    kit.snareChannel = Clap;
    kit.hatChannel = Hat;
    kit.percChannel = Open;

    const std::string a = "Fm9 Dbmaj7 Bbm7 Cm7";
    const std::string b = "Dbmaj7 Ebm7 Fm9 Fm9";
    MelodySpec m;
    // Deep house: a chopped vocal that repeats.
    m.repeatChance = 0.45;
    m.low = 60;
    m.high = 80;
    m.density = 0.3;
    m.syncopation = 0.6;
    m.motifBars = 1;
    m.leapChance = 0.1;
    Rng tuneRng(1010);
    m.form = "A A' A B";
    const Line tune = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    // House drums: hats on the off-beats, the in-between ones swung late and choked short.
    auto house = [&](Writer& w, int energy, Fill fill) {
        groove(w, g, kit, Groove::FourFloor, 0, bars, energy, fill);
        drumBars(w, Open, g, 0, bars, kit.open, "..6...6...6...6.");
        for (int r = 0; r < w.rows(); ++r) {
            if (!w.hasNote(r, Hat)) continue;
            if (r % 8 == 4 || r % 8 == 2 || r % 8 == 6)
                w.extended(r, Hat, fx::NoteDelay, 1);
            else
                w.extended(r, Hat, fx::NoteCut, 2);
        }
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Offbeat8, 29, key, rng, 56),
              Release::KeyOff);
    };
    // Stabs: off-beat chords that pan from one side to the other over each bar.
    auto stabPart = [&](Writer& w, const Harmony& h) {
        chordHits(w, Stab, stabs, h, g, 53, "...9.....6..9...", 40);
        for (int r = 0; r < w.rows(); ++r)
            if (!w.hasNote(r, Stab))
                w.effect(r, Stab, fx::PanSlide, (r / g.bar()) % 2 ? 0x02 : 0x20);
    };
    // The "ah", chopped: each hit starts somewhere else in the sample.
    auto vocalChops = [&](Writer& w, const Harmony& h) {
        static const int offsets[4] = {0x00, 0x06, 0x0C, 0x12};
        for (int bar = 0; bar < bars; ++bar) {
            for (int i = 0; i < 3; ++i) {
                const int r = bar * g.bar() + (i == 0 ? 0 : i == 1 ? 12 : 20);
                w.note(r, Vocal, 60 + pc(h.at(r).root - 60), vocal, 36 - 4 * i);
                w.effect(r, Vocal, fx::Offset, static_cast<std::uint8_t>(offsets[(bar + i) % 4]));
                w.keyOff(r + 6, Vocal);
            }
        }
    };
    auto padPart = [&](Writer& w, const Harmony& h, int volume) {
        chordHits(w, Pad, pads, h, g, 53, "", volume);
    };

    { // 0: intro: kick and hats.
        Writer w = newPattern();
        house(w, 0, Fill::None);
        drumBars(w, Fx, g, 2, 2, {rim, 48}, "......7.....7...");
    }
    for (int v = 0; v < 3; ++v) { // 1-3: the groove building up
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        house(w, 1 + (v > 0), v == 2 ? Fill::SnareRoll : Fill::None);
        bassPart(w, h);
        if (v >= 1) stabPart(w, h);
        if (v == 2) vocalChops(w, h);
        drumBars(w, Fx, g, 0, bars, {rim, 48}, "......7.....7...");
    }
    for (int v = 0; v < 2; ++v) { // 4, 5: B, then with the pluck tune
        Writer w = newPattern();
        const Harmony h = harmonyOf(b, g.bar());
        house(w, 2, v ? Fill::SnareRoll : Fill::None);
        bassPart(w, h);
        stabPart(w, h);
        padPart(w, h, 22);
        if (v)
            place(w, Lead, pluck, tune, Release::Ring);
        else
            vocalChops(w, h);
    }
    { // 6: breakdown: pad and the long "ah".
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        padPart(w, h, 34);
        for (int bar = 0; bar < bars; bar += 2)
            w.note(bar * g.bar(), Vocal, 60 + pc(h.at(bar * g.bar()).root - 60), vocal, 34);
        drumBars(w, Open, g, 0, bars, kit.perc, "..4...4...4...4.");
        place(w, Lead, pluck, arpLine(h, 4, ArpShape::Up, 65, 79, 4, 22), Release::Ring);
    }
    { // 7: build.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        padPart(w, h, 30);
        roll(w, Clap, kit.snare, 0, 2 * g.bar(), 8, 20, 36);
        roll(w, Clap, kit.snare, 2 * g.bar(), 4 * g.bar(), 4, 36, 56);
        drumBars(w, Kick, g, 2, 2, kit.kick, "9...9...9...9...");
        bassPart(w, h);
    }
    for (int v = 0; v < 2; ++v) { // 8, 9: drop
        Writer w = newPattern();
        const Harmony h = harmonyOf(v ? b : a, g.bar());
        house(w, 2, v ? Fill::Toms : Fill::None);
        bassPart(w, h);
        stabPart(w, h);
        vocalChops(w, h);
        padPart(w, h, 20);
        if (v) place(w, Lead, pluck, tune, Release::Ring);
    }
    for (int v = 0; v < 2; ++v) { // 10, 11: outro
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        house(w, v ? 0 : 1, Fill::None);
        if (v == 0) {
            bassPart(w, h);
            stabPart(w, h);
        }
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 4, 5, 2, 3, 6, 7, 8, 9, 4, 5, 8, 9, 2, 3, 10, 11};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {6, 36}, {7, 50}, {10, 44}, {11, 44}};
    s.mixGain = 0.741; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
