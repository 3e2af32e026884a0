// "Coastline": nu-disco in D-flat major on thirteen channels. The intro plays once; the song
// loops from its second order. Octave bass, chopped guitar, string stabs, a sixteenth
// arpeggio, and a breakdown bar repeated with a pattern loop before the build.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel { Kick, Clap, Hat, Open, Bass, Guitar, Str1, Str2, Str3, Arp, Lead, Lead2, Fx };
} // namespace

Song song12() {
    Song s = songFor(12, {"Coastline", "D-flat major", "nu-disco",
                          "intro (once), A, A with lead, B, A, B, breakdown, build, B with "
                          "harmony, A, B, groove, breakdown, build, B"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{8, 4};
    const int bars = 4;
    const Scale key = scaleOf(pitchClass("Db"), Mode::Major);
    Rng rng(1201);

    Rng dr(1202);
    KickSpec k;
    k.startHz = 160;
    k.endHz = 50;
    k.decay = 0.18;
    k.drive = 1.8;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.12, dr), 40, "clap"), 124));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.025, 0.4, dr), 26, "hat"), 170));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.12, 0.4, dr), 24, "open hat"), 90));
    const int bass =
        addInstrument(s, synthBass(t, {96, 50, "disco bass", 8, 0.06}, 5, 0.3, 0.8, rng));
    auto guitarOf = [](std::uint32_t frames) {
        Rng r(1203);
        const double period = exactPeriod(11025.0 / pitchHz(58));
        Tone tone = strumTone(period, {0, 4, 7}, 30, static_cast<int>(frames), 0.8, 0.5,
                              period * pitchHz(58), r);
        xmw::Sample smp = toneSample(tone, false, false, 32, "guitar", xmw::Loop::None);
        smp.panning = 176;
        return smp;
    };
    const int guitar =
        addElastic(s, instrumentOf(guitarOf(1200), "guitar"), 0, guitarOf, 1200, 1.0);
    PadLook str;
    str.period = 24;
    str.loopCycles = 1;
    str.voices = 1;
    str.cutoff = 7;
    str.attack = 0.02;
    str.release = 0.3;
    str.volume = 30;
    str.bits = 8;
    str.name = "strings";
    const int strings = addInstrument(s, pad(t, str, rng));
    const int arp = addInstrument(s, panned(synthPluck(t, {24, 30, "arp", 8, 0.06}, 0.4, rng), 80));
    const int lead = addInstrument(
        s, panned(sawLead(t, {24, 34, "lead", 8, 0.03, 0, 1152}, 1, 0, 10, rng), 140));
    const int tom =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 130, 0.15, dr), 40, "tom"), 150));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {clap, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.tomHigh = {tom, 55};
    kit.tomLow = {tom, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Clap;
    kit.hatChannel = Hat;

    const std::string a = "Dbmaj7 Bbm7 Ebm7 Ab7";
    const std::string b = "Gbmaj7 Fm7 Ebm7 Ab7";
    MelodySpec m;
    // Nu-disco: syncopated, with chromatic pushes into the beat.
    m.chromatic = 0.3;
    m.repeatChance = 0.45;
    m.octavePops = 0.5;
    m.low = 58;
    m.high = 82;
    m.density = 0.35;
    m.syncopation = 0.5;
    m.motifBars = 1;
    m.leapChance = 0.12;
    Rng tuneRng(1210);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line tuneA = melody(harmonyOf(a, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    const Line tuneB = melody(harmonyOf(b, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&] { return Writer{s.module.addPattern(bars * g.bar())}; };
    auto disco = [&](Writer& w, int energy, Fill fill) {
        groove(w, g, kit, Groove::FourFloor, 0, bars, energy, fill);
        drumBars(w, Open, g, 0, bars, kit.open, "..7...7...7...7.");
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Octave8, 25, key, rng, 50), Release::Ring);
    };
    auto guitarPart = [&](Writer& w, const Harmony& h) {
        for (int r = 0; r < w.rows(); r += 4) {
            if ((r / 4) % 4 == 0) continue;
            w.note(r, Guitar, 54 + pc(h.at(r).root - 54), guitar, (r / 4) % 2 ? 30 : 22);
        }
    };
    auto stringStabs = [&](Writer& w, const Harmony& h, const std::string& rhythm) {
        ChordPart p = chordPart({Str1, Str2, Str3}, strings, 60, 75, 24);
        p.rhythm = rhythm;
        chords(w, h, g, p);
    };
    auto arpPart = [&](Writer& w, const Harmony& h) {
        place(w, Arp, arp, arpLine(h, 2, ArpShape::UpDown, 63, 82, 2, 26), Release::Ring);
    };
    auto leadPart = [&](Writer& w, const Line& line, bool harmony, const Harmony& h) {
        place(w, Lead, lead, line, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, line, 10, 4, 0x34);
        if (harmony) place(w, Lead2, lead, harmonise(line, h, key, -2), Release::KeyOff);
    };

    { // 0: intro: hats, bass and held strings.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        drumBars(w, Hat, g, 0, bars, kit.hat, "..5...5...5...5.");
        bassPart(w, h);
        stringStabs(w, h, "");
        roll(w, Clap, kit.snare, 3 * g.bar() + 16, 4 * g.bar(), 2, 20, 50);
    }
    { // 1: A groove.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        disco(w, 1, Fill::None);
        bassPart(w, h);
        guitarPart(w, h);
        stringStabs(w, h, "9.......6.......");
        arpPart(w, h);
    }
    { // 2: A with the lead.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        disco(w, 2, Fill::SnareRoll);
        bassPart(w, h);
        guitarPart(w, h);
        stringStabs(w, h, "9.......6.......");
        leadPart(w, tuneA, false, h);
    }
    { // 3: B.
        Writer w = newPattern();
        const Harmony h = harmonyOf(b, g.bar());
        disco(w, 2, Fill::Toms);
        bassPart(w, h);
        guitarPart(w, h);
        stringStabs(w, h, "9.....6...6.....");
        leadPart(w, tuneB, false, h);
        arpPart(w, h);
    }
    { // 4: breakdown: strings and arpeggio; its first bar, with a tom figure, plays twice. The
      // loop starts on row 0: players that follow the original tracker begin the next pattern
      // on the loop's first row.
        Writer w = newPattern();
        const Harmony h = harmonyOf(b, g.bar());
        stringStabs(w, h, "");
        arpPart(w, h);
        place(w, Bass, bass, bassLine(h, g, BassStyle::Whole, 25, key, rng, 44), Release::KeyOff);
        w.extended(0, Fx, fx::PatternLoop, 0);
        for (int i = 0; i < 8; ++i)
            w.note(i * 4, Fx, 60 - i * 2, tom, 30 + 3 * i);
        w.extended(g.bar() - 1, Fx, fx::PatternLoop, 1);
    }
    { // 5: build: hats rolling faster and louder (retrigger), claps climbing.
        Writer w = newPattern();
        const Harmony h = harmonyOf(a, g.bar());
        drumBars(w, Kick, g, 0, bars, kit.kick, "9...9...9...9...");
        for (int r = 0; r < w.rows(); r += 8) {
            w.note(r, Hat, 48, hat, 20 + r / 4);
            w.effect(r, Hat, fx::Retrigger, r < 2 * g.bar() ? 0x92 : 0x91);
        }
        roll(w, Clap, kit.snare, 2 * g.bar(), 4 * g.bar(), 4, 24, 56);
        bassPart(w, h);
        stringStabs(w, h, "9.......9.......");
    }
    { // 6: B with the lead in harmony.
        Writer w = newPattern();
        const Harmony h = harmonyOf(b, g.bar());
        disco(w, 2, Fill::SnareRoll);
        bassPart(w, h);
        guitarPart(w, h);
        stringStabs(w, h, "9.....6...6.....");
        leadPart(w, tuneB, true, h);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 2, 3, 4, 5, 6, 2, 3, 1, 4, 5, 6};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {4, 36}, {5, 50}};
    s.mixGain = 0.833; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
