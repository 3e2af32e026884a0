// "Little Robot": a cheerful chiptune in C major on four channels, in short two-bar patterns
// strung together by a long order list. Square lead, pulse arpeggios, triangle bass, noise
// drums, and a robot voice that bleeps up and down with portamentos.
#include "groove.h"
#include "presets.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Lead, Arp, Bass, Drums };
} // namespace

Song song11() {
    Song s = songFor(
        11,
        {"Little Robot", "C major", "chiptune",
         "intro, A, B, robot break, A, bridge, fill, B, robot break, A, bridge, B, intro, tag"});
    const Target t = targetFor(s.facts.bpm, false, false, 8363);
    const Grid g{4, 4};
    const int bars = 2;
    const Scale key = scaleOf(pitchClass("C"), Mode::Major);
    Rng rng(1101);

    auto kickOf = [t](std::uint32_t frames) {
        Rng r(1102);
        KickSpec k;
        k.startHz = 220;
        k.endHz = 50;
        k.decay = frames / t.drumRate;
        k.click = 0.0;
        k.drive = 2.5;
        Wave w = kickWave(t.drumRate, k, r);
        w.resize(frames, 0.0);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.tuning = tuneForRate(t.drumRate, false);
        spec.volume = 60;
        spec.name = "kick";
        return toSample(w, spec);
    };
    const int kick = addElastic(s, instrumentOf(kickOf(500), "kick"), 0, kickOf, 500);
    auto noiseInstrument = [&](const std::string& name, int frames, const EnvelopeSpec& env,
                               std::uint8_t volume, int panning) {
        Rng r(1103);
        SampleSpec spec;
        spec.sixteenBit = false;
        spec.loop = xmw::Loop::Forward;
        spec.loopLength = static_cast<std::uint32_t>(frames);
        spec.tuning = tuneForRate(16726, false);
        spec.volume = volume;
        spec.panning = static_cast<std::uint8_t>(panning);
        spec.name = name;
        xmw::Instrument ins = instrumentOf(toSample(noise(frames, r), spec), name);
        ins.volume = envelope(env, t.tps);
        return addInstrument(s, ins);
    };
    EnvelopeSpec snap;
    snap.points = {{0.0, 64}, {0.02, 36}, {0.12, 0}};
    EnvelopeSpec tick;
    tick.points = {{0.0, 56}, {0.03, 0}};
    const int snare = noiseInstrument("noise snare", 256, snap, 46, 120);
    const int hat = noiseInstrument("noise hat", 64, tick, 26, 168);
    const int bass =
        addInstrument(s, chipTone(t, {32, 48, "triangle", 8}, Shape::Triangle, adsr(0.0, 0.2, 48)));
    const int lead = addInstrument(
        s, panned(chipTone(t, {16, 30, "square", 8}, Shape::Square, adsr(0.0, 0.3, 44)), 140));
    const int arp = addInstrument(
        s, panned(chipTone(t, {16, 22, "pulse", 8}, Shape::Pulse, adsr(0.0, 0.4, 36)), 100));
    xmw::Instrument robotIns = chipTone(t, {32, 26, "robot", 8}, Shape::Pulse, adsr(0.0, 0.0, 64));
    robotIns.vibratoType = 1; // square auto-vibrato: the robot warbles between two pitches
    robotIns.vibratoDepth = 10;
    robotIns.vibratoRate = 32;
    robotIns.samples[0].panning = 180;
    const int robot = addInstrument(s, robotIns);
    const int bloop =
        addInstrument(s, panned(chipTone(t, {16, 30, "bloop", 8}, Shape::Sine, strike(0.4)), 72));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.tomHigh = {snare, 55};
    kit.tomLow = {snare, 43};
    kit.kickChannel = kit.snareChannel = kit.hatChannel = Drums;

    MelodySpec m;
    // Chiptune: arpeggio leaps through the chord.
    m.chordLeaps = 0.8;
    m.repeatChance = 0.25;
    m.octavePops = 0.6;
    m.low = 60;
    m.high = 86;
    m.density = 0.6;
    m.motifBars = 1;
    m.leapChance = 0.9;
    m.chromatic = 0.5;
    Rng tuneRng(1110);
    m.form = "A A' A c";
    const Line tuneA = melody(harmonyOf("C Am F G", g.bar()), key, g, m, tuneRng);
    m.form = "B B' B c";
    const Line tuneB = melody(harmonyOf("F G Em Am", g.bar()), key, g, m, tuneRng);
    m.form = "C C' D d";
    m.density = 0.45;
    const Line tuneC = melody(harmonyOf("Dm G C Am", g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    // The lead: arpeggio ornaments on long notes, a square vibrato trill on the longest.
    auto leadPart = [&](Writer& w, const Line& line) {
        place(w, Lead, lead, line, Release::Cut, 5);
        for (const Note& n : line) {
            if (n.length >= 6) {
                w.extended(n.row, Lead, fx::VibratoControl, 1);
                for (int r = n.row + 2; r < n.row + n.length - 1; ++r)
                    w.effect(r, Lead, fx::Vibrato, 0x84);
            } else if (n.length >= 3) {
                w.effect(n.row + 1, Lead, fx::Arpeggio, 0x0C);
            }
        }
    };
    auto section = [&](const std::string& chords, const Line* tune, int from, int energy,
                       Fill fill) {
        const Harmony h = harmonyOf(chords, g.bar());
        Writer w = newPattern();
        if (energy >= 0) groove(w, g, kit, Groove::Backbeat, 0, bars, energy, fill);
        place(w, Bass, bass,
              bassLine(h, g, energy >= 1 ? BassStyle::Octave8 : BassStyle::RootFifth, 36, key, rng),
              Release::Cut, 4);
        arpeggioChords(w, Arp, arp, h, 60);
        if (tune) leadPart(w, slice(*tune, from, from + bars * g.bar()));
        return w;
    };

    { // 0, 1: intro: arpeggio alone, then the bass.
        Writer w = newPattern();
        arpeggioChords(w, Arp, arp, harmonyOf("C Am", g.bar()), 60);
        w.note(0, Lead, 72, bloop, 30);
        w.note(12, Lead, 79, bloop, 24);
        section("F G", nullptr, 0, -1, Fill::None);
    }
    section("C Am", &tuneA, 0, 1, Fill::None);               // 2
    section("F G", &tuneA, 2 * g.bar(), 1, Fill::SnareRoll); // 3
    section("F G", &tuneB, 0, 2, Fill::None);                // 4
    section("Em Am", &tuneB, 2 * g.bar(), 2, Fill::Toms);    // 5
    for (int v = 0; v < 2; ++v) { // 6, 7: the robot talks: warbling bleeps sliding up and down
        Writer w = section(v ? "F G" : "C C", nullptr, 0, 0, v ? Fill::SnareRoll : Fill::None);
        const int pitches[4] = {72, 79, 76, 74};
        for (int i = 0; i < 4; ++i) {
            const int r = i * 8;
            w.note(r, Lead, pitches[(i + v) % 4], robot, 40);
            for (int j = 1; j < 6; ++j)
                w.effect(r + j, Lead, (i + j) % 2 ? fx::PortaUp : fx::PortaDown, 0x18);
            w.keyOff(r + 6, Lead);
        }
    }
    section("Dm G", &tuneC, 0, 1, Fill::None);            // 8
    section("C Am", &tuneC, 2 * g.bar(), 1, Fill::Build); // 9
    { // 10: fill: everything stops but a drum break.
        Writer w = newPattern();
        groove(w, g, kit, Groove::Breakbeat, 0, bars, 2, Fill::Toms);
        w.note(0, Bass, 36, bass);
        w.note(0, Arp, 60, arp, 30);
        w.effect(0, Arp, fx::Arpeggio, 0x47);
    }
    { // 11: tag: one bar, then straight back to the top.
        Writer w = section("C C", &tuneA, 3 * g.bar(), 0, Fill::None);
        w.note(0, Lead, 72, lead, 40);
        w.effect(g.bar() - 1, Drums, fx::Jump, 0);
    }
    s.module.orders = {0, 1, 0,  1, 2, 3, 2, 3, 4, 5, 4, 5, 6, 7, 2, 3, 2, 3, 8, 9,
                       8, 9, 10, 4, 5, 4, 5, 6, 7, 6, 7, 2, 3, 8, 9, 4, 5, 0, 1, 11};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 50}};
    s.mixGain = 0.624; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
