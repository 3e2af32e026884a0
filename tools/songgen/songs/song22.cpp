// "Morning Commute": sunny funk-pop in A major on fourteen channels (the bank holds it twice).
// Choppy muted guitar cut short on every stroke, slap bass, a brass section whose stabs are
// nudged up with fine volume steps, strings and an electric piano under a synth lead.
#include "common.h"
#include "groove.h"
#include "songs.h"

namespace songgen {

namespace {
enum Channel {
    Kick,
    Snare,
    Hat,
    Perc,
    Bass,
    Guitar,
    Keys1,
    Keys2,
    Keys3,
    Horn1,
    Horn2,
    Lead,
    PadA,
    PadB
};
} // namespace

Song song22() {
    Song s = songFor(22, {"Morning Commute", "A major", "funk-pop",
                          "intro, verse, chorus, bridge, verse, chorus, final chorus, outro"});
    const Target t = targetFor(s.facts.bpm, false, false, 11025);
    const Grid g{4, 4};
    const int bars = 8;
    const Scale key = scaleOf(pitchClass("A"), Mode::Major);
    Rng rng(2201);

    Rng dr(2202);
    KickSpec k;
    k.startHz = 150;
    k.endHz = 50;
    k.decay = 0.16;
    k.drive = 1.6;
    SnareSpec sn;
    sn.toneHz = 200;
    sn.noiseDecay = 0.12;
    sn.snap = 0.7;
    const int kick = addInstrument(s, drum(t, kickWave(t.drumRate, k, dr), 62, "kick"));
    const int snare =
        addInstrument(s, panned(drum(t, snareWave(t.drumRate, sn, dr), 50, "snare"), 120));
    const int hat =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.03, 0.4, dr), 28, "hat"), 176));
    const int open =
        addInstrument(s, panned(drum(t, hatWave(t.drumRate, 0.14, 0.4, dr), 22, "open hat"), 176));
    const int clap =
        addInstrument(s, panned(drum(t, clapWave(t.drumRate, 0.12, dr), 36, "clap"), 136));
    const int bass = addInstrument(s, fingerBass(t, {128, 58, "slap bass", 8, 0.12}, 0.8, rng));
    auto guitarOf = [](std::uint32_t frames) {
        Rng r(2203);
        const double period = exactPeriod(11025.0 / pitchHz(57));
        Tone tone = strumTone(period, {0, 7}, 40, static_cast<int>(frames), 0.8, 0.6,
                              period * pitchHz(57), r);
        xmw::Sample smp = toneSample(tone, false, false, 36, "muted guitar", xmw::Loop::None);
        smp.panning = 84;
        return smp;
    };
    const int guitar =
        addElastic(s, instrumentOf(guitarOf(1500), "muted guitar"), 0, guitarOf, 1500, 1.0);
    const int keys =
        addInstrument(s, panned(electricPiano(t, {32, 32, "e-piano", 8, 0.05}, 2.0), 160));
    const int horn = addInstrument(s, panned(brass(t, {24, 36, "brass", 8, 0.06}, rng, 1), 150));
    const int lead =
        addInstrument(s, panned(pulseLead(t, {24, 36, "lead", 8, 0.0, 0, 0}, 0.3, rng), 110));
    PadLook padLook;
    padLook.period = 32;
    padLook.loopCycles = 1;
    padLook.voices = 1;
    padLook.cutoff = 5;
    padLook.attack = 0.4;
    padLook.release = 0.8;
    padLook.volume = 24;
    padLook.bits = 8;
    padLook.name = "strings";
    const int strings = addInstrument(s, panned(pad(t, padLook, rng), 96));
    const int conga =
        addInstrument(s, panned(drum(t, tomWave(t.drumRate, 200, 0.1, dr), 34, "conga"), 60));
    const int tamb =
        addInstrument(s, panned(drum(t, shakerWave(t.drumRate, 0.1, dr), 22, "tambourine"), 200));
    const int crashIns = addElasticCymbal(s, t, "crash", 30, 150, 0.7, 0.2, 2204, 2000, 1.0);
    const int organIns = addInstrument(s, panned(organ(t, {32, 22, "organ", 8}, rng), 72));

    Kit kit;
    kit.kick = {kick, 48};
    kit.snare = {snare, 48};
    kit.hat = {hat, 48};
    kit.open = {open, 48};
    kit.crash = {crashIns, 48};
    kit.perc = {tamb, 48};
    kit.tomHigh = {conga, 55};
    kit.tomLow = {conga, 48};
    kit.kickChannel = Kick;
    kit.snareChannel = Snare;
    kit.hatChannel = Hat;
    kit.percChannel = Perc;
    kit.crashChannel = Perc;

    const std::string verse = "Amaj7 F#m7 Bm7 E7 Amaj7 F#m7 Bm7 E7";
    const std::string chorus = "D E C#m F#m D E A A";
    const std::string bridge = "Bm7 E7 C#m7 F#m7 Bm7 E7 Dmaj7 E7";
    MelodySpec m;
    // Funk-pop: repeated notes and chromatic pushes.
    m.repeatChance = 0.35;
    m.chromatic = 0.35;
    m.low = 61;
    m.high = 81;
    m.density = 0.5;
    m.syncopation = 0.6;
    m.motifBars = 2;
    m.leapChance = 0.12;
    Rng tuneRng(2210);
    m.form = "A A' A B";
    m.endOnRoot = false;
    const Line verseTune = melody(harmonyOf(verse, g.bar()), key, g, m, tuneRng);
    m.form = "C C' C c";
    m.endOnRoot = true;
    m.density = 0.55;
    const Line hook = melody(harmonyOf(chorus, g.bar()), key, g, m, tuneRng);

    auto newPattern = [&](int length) { return Writer{s.module.addPattern(length * g.bar())}; };
    // Muted guitar: sixteenth chops, each cut two ticks in.
    auto guitarPart = [&](Writer& w, const Harmony& h) {
        for (int r = 0; r < w.rows(); ++r) {
            const int step = r % 16;
            if (step != 0 && step != 3 && step != 6 && step != 10 && step != 12 && step != 14)
                continue;
            const Chord& c = h.at(r);
            w.note(r, Guitar, 45 + pc(c.root - 45), guitar, step % 4 ? 30 : 42);
            w.extended(r, Guitar, fx::NoteCut, 2);
        }
    };
    auto keysPart = [&](Writer& w, const Harmony& h) {
        ChordPart p = chordPart({Keys1, Keys2, Keys3}, keys, 57, 72, 30);
        p.rhythm = "9.......6.......";
        chords(w, h, g, p);
    };
    // Brass stabs, the off-beat ones pushed up a little by the volume column.
    auto brassStabs = [&](Writer& w, const Harmony& h) {
        ChordPart p = chordPart({Horn1, Horn2}, horn, 64, 76, 36);
        p.rhythm = "......9.......9.";
        p.release = Release::Cut;
        chords(w, h, g, p);
        for (int ch : {Horn1, Horn2}) {
            for (int r = 0; r < w.rows(); ++r) {
                if (!w.hasNote(r, ch)) continue;
                w.at(r, ch).volume = vc::fineUp(6);
                w.extended(r, ch, fx::NoteCut, 4);
            }
        }
    };
    auto bassPart = [&](Writer& w, const Harmony& h) {
        place(w, Bass, bass, bassLine(h, g, BassStyle::Funk16, 33, key, rng, 54), Release::Cut, 4);
    };
    auto padPart = [&](Writer& w, const Harmony& h) {
        chords(w, h, g, chordPart({PadA, PadB}, strings, 61, 73, 22));
    };

    { // 0: intro: guitar, hats and bass, the organ holding the first chord.
        Writer w = newPattern(4);
        const Harmony h = harmonyOf(barsOf(verse, 0, 4), g.bar());
        guitarPart(w, h);
        drumBars(w, Hat, g, 0, 4, kit.hat, "5.3.5.3.5.3.5.3.");
        bassPart(w, h);
        chords(w, h, g, chordPart({PadA, PadB}, organIns, 57, 69, 24));
        roll(w, Snare, kit.snare, 3 * g.bar() + 8, 4 * g.bar(), 1, 20, 56);
    }
    { // 1: verse.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(verse, g.bar());
        groove(w, g, kit, Groove::Breakbeat, 0, bars, 1, Fill::SnareRoll);
        guitarPart(w, h);
        bassPart(w, h);
        keysPart(w, h);
        place(w, Lead, lead, verseTune, Release::KeyOff);
        drumBars(w, Perc, g, 0, bars, {conga, 55}, "......5.....5.5.");
    }
    { // 2: chorus.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(chorus, g.bar());
        groove(w, g, kit, Groove::Disco, 0, bars, 2, Fill::Toms);
        crash(w, kit, 0, 44);
        drumBars(w, Snare, g, 0, bars, {clap, 48}, "....9.......9...");
        guitarPart(w, h);
        bassPart(w, h);
        brassStabs(w, h);
        padPart(w, h);
        place(w, Lead, lead, hook, Release::KeyOff);
        vibratoOnLongNotes(w, Lead, hook, 6, 2, 0x34);
        place(w, Keys1, keys, harmonise(hook, h, key, -2), Release::Ring);
    }
    { // 3: bridge: brass takes the tune, organ underneath.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(bridge, g.bar());
        groove(w, g, kit, Groove::Breakbeat, 0, bars, 2, Fill::Build);
        guitarPart(w, h);
        bassPart(w, h);
        chords(w, h, g, chordPart({PadA, PadB}, organIns, 57, 69, 22));
        place(w, Horn1, horn, transpose(slice(hook, 0, 4 * g.bar()), -12), Release::KeyOff);
        place(w, Horn2, horn, slice(verseTune, 4 * g.bar(), 8 * g.bar()), Release::KeyOff);
        keysPart(w, h);
    }
    { // 4: final chorus, everyone in, the lead an octave up in its last half.
        Writer w = newPattern(bars);
        const Harmony h = harmonyOf(chorus, g.bar());
        groove(w, g, kit, Groove::Disco, 0, bars, 2, Fill::Stop);
        crash(w, kit, 0, 50);
        drumBars(w, Snare, g, 0, bars, {clap, 48}, "....9.......9...");
        guitarPart(w, h);
        bassPart(w, h);
        brassStabs(w, h);
        padPart(w, h);
        place(w, Lead, lead, hook, Release::KeyOff);
        keysPart(w, h);
    }
    { // 5: outro: the band drops out to guitar and organ, back towards the intro.
        Writer w = newPattern(4);
        const Harmony h = harmonyOf(barsOf(verse, 0, 4), g.bar());
        groove(w, g, kit, Groove::Breakbeat, 0, 4, 0, Fill::Stop);
        guitarPart(w, h);
        bassPart(w, h);
        chords(w, h, g, chordPart({PadA, PadB}, organIns, 57, 69, 22));
        place(w, Lead, keys, slice(verseTune, 0, 4 * g.bar()), Release::Ring);
    }
    addSparePatterns(s);
    s.module.orders = {0, 1, 2, 3, 1, 2, 4, 5};
    // The energy plan: intro, verses, bridge and outro below the choruses, breakdowns lowest.
    s.levels = {{0, 50}, {1, 56}, {3, 48}, {5, 44}};
    s.mixGain = 0.911; // measured: brings the song to the bank's loudness
    return s;
}

} // namespace songgen
